#pragma once
// What window tests share: one QApplication for the whole test program (including this header is
// enough), and a recorder that stands in for every message box, so that no test ever blocks on one.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <deque>
#include <memory>
#include <vector>

#include "ui/common/design_font.h"
#include "ui/common/message_box.h"

namespace velmo::test {

// Makes the test program's application before the first test and destroys it after the last, so
// that Qt and the font configuration tidy up. Offscreen unless a platform is chosen.
class ApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "velmo_window_test";
        static char* argv[] = {name, nullptr};
        app_ = std::make_unique<QApplication>(argc, argv);
        QApplication::setApplicationName(QStringLiteral("Velmo"));
        ui::InstallFontSubstitutions();
    }
    void TearDown() override { app_.reset(); }

private:
    std::unique_ptr<QApplication> app_;
};

inline ::testing::Environment* const applicationEnvironment =
    ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment);

// A fixture for tests that make windows; the application exists before the first test.
class WindowTest : public ::testing::Test {};

// Returns: the test program's application.
inline QApplication& TestApplication()
{
    return *qApp;
}

// While it lives, every message box is recorded instead of shown. Each is answered with the next
// queued answer, or else with its default button (OK when it has none).
class MessageRecorder {
public:
    MessageRecorder()
    {
        previous_ = ui::SetMessageHandler([this](QWidget*, const ui::MessageRequest& request) {
            messages_.push_back(request);
            if (answers_.empty())
                return request.defaultButton != QMessageBox::NoButton ? request.defaultButton : QMessageBox::Ok;
            const auto answer = answers_.front();
            answers_.pop_front();
            return answer;
        });
    }
    ~MessageRecorder() { ui::SetMessageHandler(std::move(previous_)); }
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    void AnswerNext(QMessageBox::StandardButton answer) { answers_.push_back(answer); }
    const std::vector<ui::MessageRequest>& Messages() const { return messages_; }
    QStringList Texts() const
    {
        QStringList texts;
        for (const auto& message : messages_)
            texts << message.text;
        return texts;
    }
    void Clear() { messages_.clear(); }

private:
    ui::MessageHandler previous_;
    std::vector<ui::MessageRequest> messages_;
    std::deque<QMessageBox::StandardButton> answers_;
};

}  // namespace velmo::test

// Readable QString in test failure messages.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
