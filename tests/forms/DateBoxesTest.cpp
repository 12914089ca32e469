// The date boxes take a date typed as a clerk writes it, day first, with or
// without leading zeros and the strokes between the parts, however the box
// was entered.

#include "forms/QtDateBoxes.h"
#include "forms/QtFormBuilder.h"
#include "support/TestSession.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace kovira;
using namespace kovira::test;

namespace {

// How the clerk comes to the box before typing.
enum class Entry { Tab, Click, ClickWhileIn };

class DateBoxesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ts.session.WorkingDate = QDate(2024, 6, 15);
        layout = new QVBoxLayout(&screen);
        before = new QLineEdit(&screen);
        layout->addWidget(before);
    }
    void showScreen()
    {
        screen.show();
        screen.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    }
    // Comes to `box` (the text of the box is `text`) as `entry` says and
    // types `typed`, then leaves it by Tab.
    void typeInto(QWidget* box, QLineEdit* text, Entry entry, const char* typed)
    {
        // On the day: the first two digits.
        const QPoint day(text->fontMetrics().horizontalAdvance(QLatin1Char('0')) + 3, text->height() / 2);
        before->setFocus();
        QApplication::processEvents();
        if (entry == Entry::Tab) {
            QTest::keyClick(before, Qt::Key_Tab);
        } else {
            if (entry == Entry::ClickWhileIn) {
                box->setFocus(Qt::OtherFocusReason);
                QApplication::processEvents();
            }
            QTest::mouseClick(text, Qt::LeftButton, {}, day);
        }
        ASSERT_TRUE(box->hasFocus());
        QTest::keyClicks(box, typed);
        QTest::keyClick(box, Qt::Key_Tab);
    }

    TestSession ts{{.createSchema = false}};
    QWidget screen;
    QVBoxLayout* layout = nullptr;
    QLineEdit* before = nullptr;
};

const struct {
    const char* typed;
    QDate read;
} kTypings[] = {
    {"5", {2024, 12, 5}},          {"05", {2024, 12, 5}},         {"5/6/2024", {2024, 6, 5}},
    {"05/06/2024", {2024, 6, 5}}, {"05062024", {2024, 6, 5}},    {"0506", {2024, 6, 5}},
};

TEST_F(DateBoxesTest, ADatePickerTakesEachWritingOfADateHoweverItWasEntered)
{
    auto* picker = new DatePicker(QDate(2024, 12, 29), &screen);
    layout->addWidget(picker);
    showScreen();
    auto* text = picker->findChild<QLineEdit*>();
    for (const Entry entry : {Entry::Tab, Entry::Click, Entry::ClickWhileIn})
        for (const auto& t : kTypings) {
            picker->setDate(QDate(2024, 12, 29));
            typeInto(picker, text, entry, t.typed);
            EXPECT_EQ(picker->date(), t.read) << t.typed << " entered " << int(entry);
        }
    // A click on another part selects that part.
    picker->setDate(QDate(2024, 12, 29));
    picker->setFocus();
    QTest::mouseClick(text, Qt::LeftButton, {},
                      QPoint(text->fontMetrics().horizontalAdvance("29/1"), text->height() / 2));
    QTest::keyClicks(picker, "7");
    QTest::keyClick(picker, Qt::Key_Tab);
    EXPECT_EQ(picker->date(), QDate(2024, 7, 29));
}

// A whole date typed digit by digit is that date whatever the box showed:
// a day past the end of the month shown belongs to the month typed after it.
TEST_F(DateBoxesTest, AWholeDateTypedOverAnyShownDateIsThatDate)
{
    auto* picker = new DatePicker(QDate(2024, 12, 29), &screen);
    layout->addWidget(picker);
    showScreen();
    auto* text = picker->findChild<QLineEdit*>();
    const struct {
        QDate shown;
        const char* typed;
        QDate read;
    } cases[] = {
        {{2025, 4, 30}, "31/03/2025", {2025, 3, 31}}, {{2025, 2, 28}, "31/01/2025", {2025, 1, 31}},
        {{2024, 6, 15}, "31/05/2024", {2024, 5, 31}}, {{2025, 2, 28}, "29/02/2024", {2024, 2, 29}},
        {{2024, 2, 29}, "28/02/2025", {2025, 2, 28}}, {{2024, 4, 1}, "31032025", {2025, 3, 31}},
        {{2024, 2, 29}, "30/04/2025", {2025, 4, 30}}, {{2025, 1, 31}, "5/6/2024", {2024, 6, 5}},
        {{2024, 9, 30}, "31-12-2024", {2024, 12, 31}},
    };
    for (const Entry entry : {Entry::Tab, Entry::Click})
        for (const auto& c : cases) {
            picker->setDate(c.shown);
            typeInto(picker, text, entry, c.typed);
            EXPECT_EQ(picker->date(), c.read)
                << c.typed << " over " << c.shown.toString("dd/MM/yyyy").toStdString() << " entered " << int(entry);
        }
    // The day and month alone over a shorter month keep the year shown.
    picker->setDate(QDate(2025, 4, 30));
    typeInto(picker, text, Entry::Tab, "31/03");
    EXPECT_EQ(picker->date(), QDate(2025, 3, 31));
}

TEST_F(DateBoxesTest, ADateBoxWritesTheDateOutWholeBeforeTheScreenReadsIt)
{
    auto* host = new QWidget(&screen);
    layout->addWidget(host);
    QtForm form(ts.session, host, {{.name = "dtpTranDate", .kind = FieldKind::Date, .caption = "Date"}});
    auto* box = form.get<QLineEdit>("dtpTranDate");
    ASSERT_NE(box, nullptr);
    showScreen();
    QStringList read;
    QObject::connect(box, &QLineEdit::editingFinished, box, [&] { read << box->text(); });
    const auto hold = [&](const QString& date) {
        before->setFocus();
        form.setText("dtpTranDate", date);
        read.clear();
    };
    for (const Entry entry : {Entry::Tab, Entry::Click, Entry::ClickWhileIn})
        for (const auto& t : kTypings) {
            hold(QStringLiteral("29/12/2024"));
            typeInto(box, box, entry, t.typed);
            const QString shown = t.read.toString(QStringLiteral("dd/MM/yyyy"));
            EXPECT_EQ(box->text().toStdString(), shown.toStdString()) << t.typed << " entered " << int(entry);
            EXPECT_EQ(read.join('|').toStdString(), shown.toStdString()) << t.typed << " entered " << int(entry);
        }

    // An empty box takes the month and year of the working date; Enter
    // writes it out too.
    hold(QString());
    box->setFocus();
    QTest::keyClicks(box, "5");
    QSignalSpy entered(box, &QLineEdit::returnPressed);
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(entered.size(), 1);
    EXPECT_EQ(box->text(), "05/06/2024");

    // What is no date stays as typed, for the screen's own check to refuse.
    for (const char* typed : {"31/02/2024", "5x", "506"}) {
        hold(QStringLiteral("29/12/2024"));
        typeInto(box, box, Entry::Tab, typed);
        EXPECT_EQ(box->text().toStdString(), typed);
        EXPECT_EQ(read.join('|').toStdString(), typed);
    }
}

} // namespace
