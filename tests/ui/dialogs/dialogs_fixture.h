#pragma once
// The main window with every dialog over a fresh data directory; message boxes are recorded and
// answered, so no test blocks.

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "storage/record_file.h"
#include "support/window_test.h"
#include "ui/dialogs/create_dialogs.h"
#include "ui/dialogs/radio_group.h"
#include "ui/main/mainform.h"
#include "ui/main/str_col_grid.h"

inline void PrintTo(const QRect& rect, std::ostream* out)
{
    *out << rect.x() << ", " << rect.y() << ", " << rect.width() << " x " << rect.height();
}

namespace velmo::ui::test {

// One record of Day.dat as the file holds it.
struct UsageEntry {
    int deleted = 0;
    int day = 0;  // days from 30 December 1899
    int code = 0;
    bool operator==(const UsageEntry&) const = default;
};

inline void PrintTo(const UsageEntry& entry, std::ostream* out)
{
    *out << "{deleted " << entry.deleted << ", day " << entry.day << ", code " << entry.code << "}";
}

// Returns: the day number of a date as Day.dat stores it.
inline int Serial(int year, int month, int day)
{
    return static_cast<int>(QDate(1899, 12, 30).daysTo(QDate(year, month, day)));
}

class DialogsTest : public velmo::test::WindowTest {
protected:
    DialogsTest()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "velmo-dialogs-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp failed");
        dir = pattern;
    }

    ~DialogsTest() override
    {
        mainform.reset();
        storage::faults::FailFileStep(storage::faults::FileStep::Any, 0, 0);
        std::filesystem::remove_all(dir);
    }

    // Starts the program over the data directory as it stands: main window, dialogs, first show.
    void Start()
    {
        mainform = std::make_unique<TMainform>(dir);
        mainform->AttachDialogs(CreateDialogs(*mainform));
        mainform->show();
    }

    TMainform& Main() { return *mainform; }
    const Dialogs& All() { return mainform->AllDialogs(); }

    template <class T>
    static T* Find(QWidget* parent, const char* name)
    {
        T* child = parent->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }

    void TriggerMenu(const QString& caption)
    {
        for (QAction* action : mainform->findChildren<QAction*>())
            if (action->text() == caption) {
                action->trigger();
                return;
            }
        ADD_FAILURE() << "no menu item " << caption.toStdString();
    }

    static void Click(QWidget* parent, const char* button)
    {
        QTest::mouseClick(Find<QPushButton>(parent, button), Qt::LeftButton);
    }

    // Clicks the item's round button, the part of it that answers clicks.
    static void Choose(RadioGroup* group, int index)
    {
        QRadioButton* item = group->Item(index);
        QTest::mouseClick(item, Qt::LeftButton, {}, QPoint(6, item->height() / 2));
    }

    static void SetText(QWidget* parent, const char* edit, const QString& text)
    {
        if (auto* line = parent->findChild<QLineEdit*>(QString::fromLatin1(edit)))
            line->setText(text);
        else
            Find<QComboBox>(parent, edit)->setEditText(text);
    }

    static QString FocusName(QWidget* dialog)
    {
        QWidget* focus = dialog->focusWidget();
        // An editable combo box hands its focus to its own line edit.
        while (focus && focus->objectName().isEmpty())
            focus = focus->parentWidget();
        return focus ? focus->objectName() : QString();
    }

    // The one message shown since the last call, as text.
    QString TakeMessage()
    {
        const QStringList texts = recorder.Texts();
        recorder.Clear();
        if (texts.size() != 1) {
            ADD_FAILURE() << texts.size() << " messages";
            return {};
        }
        return texts.front();
    }

    TStrColGrid* Grid() { return Find<TStrColGrid>(mainform.get(), "StrColGrid1"); }

    // The text of the mark cell of `day` of the displayed month.
    QString MarkOf(int day)
    {
        const auto cell = mainform->Layout().dayToCell[day];
        return Grid()->Cell(cell.column, cell.row);
    }

    // Double-clicks the day-number cell or the mark cell of `day` of the displayed month.
    void DoubleClickDay(int day, bool markRow)
    {
        const auto cell = mainform->Layout().dayToCell[day];
        const int row = markRow ? cell.row : cell.row - 1;
        TStrColGrid* grid = Grid();
        const QPoint at = grid->visualRect(grid->model()->index(row, cell.column)).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    }

    std::string Bytes(const std::string& name) const
    {
        std::ifstream in(dir / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    bool Exists(const std::string& name) const { return std::filesystem::exists(dir / name); }

    std::vector<UsageEntry> UsageEntries() const
    {
        const std::string bytes = Bytes("Day.dat");
        std::vector<UsageEntry> entries;
        for (std::size_t at = 0; at + 72 <= bytes.size(); at += 72) {
            double date = 0;
            std::int16_t code = 0;
            std::memcpy(&date, bytes.data() + at + 16, sizeof date);
            std::memcpy(&code, bytes.data() + at + 24, sizeof code);
            entries.push_back({static_cast<unsigned char>(bytes[at + 8]), static_cast<int>(date), code});
        }
        return entries;
    }

    std::filesystem::path dir;
    std::unique_ptr<TMainform> mainform;
    velmo::test::MessageRecorder recorder;
};

}  // namespace velmo::ui::test
