#pragma once
// What window tests share: one QApplication for the whole test program, and a recorder that
// stands in for every message box, so that no test ever blocks on one.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <deque>
#include <vector>

#include "ui/common/design_font.h"
#include "ui/common/message_box.h"

namespace velmo::test {

// Returns: the test program's application, made on first use; it lives until the program ends.
inline QApplication& TestApplication()
{
    static int argc = 1;
    static char name[] = "velmo_window_test";
    static char* argv[] = {name, nullptr};
    static QApplication* const app = [] {
        auto* made = new QApplication(argc, argv);
        QApplication::setApplicationName(QStringLiteral("Velmo"));
        ui::InstallFontSubstitutions();
        return made;
    }();
    return *app;
}

// A fixture whose tests may make windows.
class WindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { TestApplication(); }
};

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
