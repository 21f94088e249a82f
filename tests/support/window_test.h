#pragma once
// What window tests share: one QApplication for the whole test program (including this header is
// enough), a recorder that stands in for every message box, so that no test ever blocks on one, and
// the clicks and keys of a user on controls found by their designed names.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QTest>
#include <chrono>
#include <deque>
#include <memory>
#include <vector>

#include "ui/common/design_font.h"
#include "ui/common/message_box.h"
#include "ui/dialogs/radio_group.h"

namespace velmo::testing {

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

// Returns: the child of `parent` named `name`; a failure when there is none.
template <class T>
T* Find(QWidget* parent, const char* name)
{
    T* child = parent->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

inline void Click(QWidget* parent, const char* button)
{
    QTest::mouseClick(Find<QPushButton>(parent, button), Qt::LeftButton);
}

// Clicks the item's round button, the part of it that answers clicks.
inline void Choose(ui::RadioGroup* group, int index)
{
    QRadioButton* item = group->Item(index);
    QTest::mouseClick(item, Qt::LeftButton, {}, QPoint(6, item->height() / 2));
}

// Types into the edit field or the editable combo box named `edit`.
inline void SetText(QWidget* parent, const char* edit, const QString& text)
{
    if (auto* line = parent->findChild<QLineEdit*>(QString::fromLatin1(edit)))
        line->setText(text);
    else
        Find<QComboBox>(parent, edit)->setEditText(text);
}

// Returns: the designed name of the control that has the focus in `window`.
inline QString FocusName(QWidget* window)
{
    QWidget* focus = window->focusWidget();
    // An editable combo box hands its focus to its own line edit.
    while (focus && focus->objectName().isEmpty())
        focus = focus->parentWidget();
    return focus ? focus->objectName() : QString();
}

// Returns: the month `year`/`month`.
inline std::chrono::year_month Month(int year, int month)
{
    return std::chrono::year{year} / std::chrono::month{static_cast<unsigned>(month)};
}

}  // namespace velmo::testing

// Readable QString in test failure messages.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
