// The form builder's tab strip: pages take the controls named into them, laid
// out as the body is, and the binding and the lock reach them as anywhere;
// Tab goes as the controls stand; a field entered is typed over.

#include "forms/QtFormBuilder.h"
#include "support/TabOrder.h"
#include "support/TestSession.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGridLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include "platform/Errors.h"
#include <QSqlField>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

using namespace kovira;
using namespace kovira::test;

namespace {

TEST(FormBuilderTest, TabPagesHoldTheirControlsAndTheBindingReachesThem)
{
    TestSession ts({.createSchema = false});
    QWidget host;
    QtForm form(ts.session, &host,
                {{.name = "SSTab1", .kind = FieldKind::Tabs},
                 {.name = "tabOne", .kind = FieldKind::TabPage, .caption = "One", .in = "SSTab1"},
                 {.name = "tabTwo", .kind = FieldKind::TabPage, .caption = "Two", .in = "SSTab1"},
                 {.name = "txtCode", .kind = FieldKind::Text, .caption = "Code", .column = "Code", .width = 6,
                  .label = "lblCode", .in = "tabOne"},
                 {.name = "txtMore", .kind = FieldKind::Text, .column = "More", .in = "tabOne", .sameRow = true},
                 {.name = "txtName", .kind = FieldKind::Text, .caption = "Name", .column = "Name", .width = 20,
                  .label = "lblName", .in = "tabTwo"},
                 {.name = "txtOutside", .kind = FieldKind::Text, .caption = "Outside", .column = "Outside"}});

    auto* tabs = form.get<QTabWidget>("SSTab1");
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(1), "Two");
    EXPECT_EQ(tabs->widget(0), form.widget("tabOne"));
    EXPECT_TRUE(form.widget("tabOne")->isAncestorOf(form.widget("txtCode")));
    EXPECT_TRUE(form.widget("tabTwo")->isAncestorOf(form.widget("lblName")));
    EXPECT_FALSE(tabs->isAncestorOf(form.widget("txtOutside")));
    // sameRow continues the row on the page: label, field, field.
    auto* grid = qobject_cast<QGridLayout*>(form.widget("tabOne")->layout());
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->itemAtPosition(0, 2)->widget(), form.widget("txtMore"));

    QSqlRecord row;
    for (const char* c : {"Code", "More", "Name", "Outside"})
        row.append(QSqlField(c, QMetaType(QMetaType::QString)));
    row.setValue("Name", "On page two");
    form.show(row);
    EXPECT_EQ(form.text("txtName"), "On page two");
    form.setText("txtCode", "C1");
    form.fill(row);
    EXPECT_EQ(row.value("Code").toString(), "C1");

    form.setLocked(true);
    EXPECT_TRUE(form.get<QLineEdit>("txtName")->isReadOnly());
    EXPECT_TRUE(form.widget("tabTwo")->isEnabled()) << "a page is no frame: the lock leaves it usable";
}

// Tab goes through a screen as its controls stand, whatever order they were
// made in: a button listed first stands in the bar at the end, the options
// of a frame listed after the field below it where the frame stands (down
// each column), a field the screen adds to a row itself in that row; a box
// that only shows a value is passed by. An order the screen names holds
// over that.
TEST(FormBuilderTest, TabGoesAsTheControlsStand)
{
    TestSession ts({.createSchema = false});
    const struct {
        QStringList named;
        QString tab;
    } cases[] = {
        {{}, "txtA txtExtra optX optY optZ txtC cmdGo"},
        {{"txtC", "txtA"}, "txtExtra optX optY optZ txtC txtA cmdGo"},
    };
    for (const auto& c : cases) {
        QWidget host;
        auto* layout = new QVBoxLayout(&host);
        QtForm form(ts.session, &host,
                    {{.name = "cmdGo", .kind = FieldKind::Button, .caption = "Go"},
                     {.name = "txtA", .kind = FieldKind::Text, .caption = "A"},
                     {.name = "lblShown", .kind = FieldKind::Display, .sameRow = true},
                     {.name = "Frame1", .kind = FieldKind::Frame, .width = 2},
                     {.name = "txtC", .kind = FieldKind::Text, .caption = "C"},
                     {.name = "optX", .kind = FieldKind::Option, .caption = "X", .in = "Frame1"},
                     {.name = "optY", .kind = FieldKind::Option, .caption = "Y", .in = "Frame1"},
                     {.name = "optZ", .kind = FieldKind::Option, .caption = "Z", .in = "Frame1"}});
        layout->addWidget(form.widget());
        auto* extra = new QLineEdit(form.widget());
        extra->setObjectName("txtExtra");
        form.body()->addWidget(extra, 0, 3);
        form.setTabOrder(c.named);
        host.show();
        QStringList tab;
        for (const QWidget* w : tabStops(&host))
            tab << w->objectName();
        EXPECT_EQ(tab.join(' '), c.tab) << c.named.join(' ').toStdString();
    }
}

// A text put into a field beyond the characters it holds (pasted, dropped)
// is cut by the field: the clerk is told what is left. A key typed into a
// full field changes nothing and says nothing; a password is not shown back.
TEST(FormBuilderTest, ATextCutToTheFieldsWidthIsSaid)
{
    TestSession ts({.createSchema = false});
    QWidget host;
    QtForm form(ts.session, &host,
                {{.name = "txtName", .kind = FieldKind::Text, .caption = "&Name", .column = "Name", .width = 5},
                 {.name = "txtPass", .kind = FieldKind::Password, .caption = "Password", .width = 4}});
    auto* name = form.get<QLineEdit>("txtName");
    name->insert(QString(5000, QLatin1Char('x')));
    EXPECT_EQ(name->text(), "xxxxx");
    ASSERT_EQ(ts.dialogs.messages.size(), 1);
    EXPECT_EQ(ts.dialogs.messages[0].text, "Name: the text put in was longer than the 5 characters the field holds and "
                                           "was cut to \"xxxxx\". Check it before you save.");

    ts.dialogs.clear();
    name->insert("y");  // typed into the full field
    name->setText("ab");
    name->insert("cde");  // fits
    EXPECT_TRUE(ts.dialogs.messages.isEmpty());
    name->selectAll();
    name->insert("0123456789");  // replaces the whole text
    EXPECT_EQ(name->text(), "01234");
    EXPECT_EQ(ts.dialogs.messages.size(), 1);

    ts.dialogs.clear();
    form.get<QLineEdit>("txtPass")->insert("secret");
    ASSERT_EQ(ts.dialogs.messages.size(), 1);
    EXPECT_FALSE(ts.dialogs.messages[0].text.contains("secr"));
}

// Tab leaves a box of several lines as any other; a text that cannot be
// stored (a tab pasted into an address) is refused naming the field by the
// caption the clerk reads, never by its control or column; a second box of
// a row without a caption goes by the row's.
TEST(FormBuilderTest, AMemoTakesNoTabAndARefusalNamesTheCaption)
{
    TestSession ts({.createSchema = false});
    QWidget host;
    auto* layout = new QVBoxLayout(&host);
    QtForm form(ts.session, &host,
                {{.name = "txtRAddress", .kind = FieldKind::Memo, .caption = "Resi. Address", .column = "RAddress",
                  .width = 150, .label = "lblRAddress"},
                 {.name = "txtRPhone1", .kind = FieldKind::Text, .caption = "Resi. Phone", .column = "RPhone1",
                  .width = 25, .label = "lblRPhone"},
                 {.name = "txtRPhone2", .kind = FieldKind::Text, .column = "RPhone2", .width = 25, .sameRow = true}});
    layout->addWidget(form.widget());
    host.show();
    auto* address = form.get<QPlainTextEdit>("txtRAddress");
    address->setFocus();
    QTest::keyClicks(address, "Station Road");
    QTest::keyClick(address, Qt::Key_Tab);
    EXPECT_EQ(address->toPlainText(), "Station Road");
    EXPECT_FALSE(address->hasFocus());

    QSqlRecord row;
    for (const char* c : {"RAddress", "RPhone1", "RPhone2"})
        row.append(QSqlField(c, QMetaType(QMetaType::QString)));
    for (const auto& [field, text, caption] :
         {std::tuple{"txtRAddress", "Station\tRoad", "Resi. Address"}, std::tuple{"txtRPhone2", "12\t34", "Resi. Phone"}}) {
        form.setText("txtRAddress", "Station Road");
        form.setText(field, text);
        ts.dialogs.clear();
        EXPECT_THROW(form.fill(row), Refused);
        ASSERT_EQ(ts.dialogs.messages.size(), 1);
        const QString said = ts.dialogs.messages[0].text;
        EXPECT_TRUE(said.startsWith(QString::fromLatin1(caption) + ": ")) << said.toStdString();
        EXPECT_TRUE(said.contains("a tab")) << said.toStdString();
        EXPECT_FALSE(said.contains("RAddress") || said.contains("txt")) << said.toStdString();
        form.setText(field, "");
    }
}

// A value in a field (a proposed one too) is typed over however the field is
// entered: by Tab, or by a click anywhere in it, the keys following at once.
TEST(FormBuilderTest, AFieldEnteredByAClickOrByTabIsTypedOver)
{
    TestSession ts({.createSchema = false});
    QWidget host;
    auto* layout = new QVBoxLayout(&host);
    QtForm form(ts.session, &host,
                {{.name = "txtName", .kind = FieldKind::Text, .caption = "Name", .width = 20},
                 {.name = "txtAmt", .kind = FieldKind::Amount, .caption = "Amount", .width = 10},
                 {.name = "dtpDate", .kind = FieldKind::Date, .caption = "Date"}});
    layout->addWidget(form.widget());
    host.show();
    QApplication::setActiveWindow(&host);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    auto* name = form.get<QLineEdit>("txtName");
    auto* amount = form.get<QLineEdit>("txtAmt");
    auto* date = form.get<QLineEdit>("dtpDate");
    form.setText("txtAmt", "0");
    form.setText("dtpDate", "15/06/2024");
    name->setFocus();

    // A click at the left of the right-aligned "0", the digits typed at once.
    QTest::mouseClick(amount, Qt::LeftButton, {}, QPoint(3, amount->height() / 2));
    QTest::keyClicks(amount, "11");
    EXPECT_EQ(amount->text(), "11");

    // A click in the middle of a date.
    QTest::mouseClick(date, Qt::LeftButton, {}, QPoint(date->width() / 3, date->height() / 2));
    QTest::keyClicks(date, "16/06/2024");
    EXPECT_EQ(date->text(), "16/06/2024");

    // By Tab back and forth.
    QTest::keyClick(date, Qt::Key_Backtab);
    QTest::keyClicks(amount, "7");
    EXPECT_EQ(amount->text(), "7");

    // A click in a field that has the focus places the cursor as always.
    QTest::mouseClick(amount, Qt::LeftButton, {}, QPoint(3, amount->height() / 2));
    QTest::keyClicks(amount, "5");
    EXPECT_EQ(amount->text(), "57");

    // A number the screen proposes once the field is entered (a receipt
    // number put in as the focus arrives) is typed over too, by Tab or by a
    // click; what the clerk then types is the clerk's.
    // So is a number proposed by a button's key pressed in the field (Alt
    // and the button's letter: Alt+A for Add).
    for (const bool byClick : {false, true}) {
        SCOPED_TRACE(byClick ? "click" : "tab");
        form.setText("txtAmt", "");
        name->setFocus();
        if (byClick)
            QTest::mouseClick(amount, Qt::LeftButton, {}, QPoint(3, amount->height() / 2));
        else
            QTest::keyClick(name, Qt::Key_Tab);
        ASSERT_TRUE(amount->hasFocus());
        QTest::keyPress(amount, Qt::Key_Alt);
        QTest::keyClick(amount, Qt::Key_A, Qt::AltModifier);
        QTest::keyRelease(amount, Qt::Key_Alt);
        form.setText("txtAmt", "0");
        QTest::keyClicks(amount, "3");
        EXPECT_EQ(amount->text(), "3");
        QTest::keyClicks(amount, "4");
        EXPECT_EQ(amount->text(), "34");
    }
}

// A tick box or an option in a column of wide fields takes a click anywhere
// on it: it is no wider than its box and caption, the part that takes one.
TEST(FormBuilderTest, ATickBoxOrOptionTakesAClickAnywhereOnIt)
{
    TestSession ts({.createSchema = false});
    QWidget host;
    auto* layout = new QVBoxLayout(&host);
    QtForm form(ts.session, &host,
                {{.name = "Frame1", .kind = FieldKind::Frame, .width = 1},
                 {.name = "Check1", .kind = FieldKind::Check, .caption = "Create", .in = "Frame1"},
                 {.name = "optOne", .kind = FieldKind::Option, .caption = "One", .in = "Frame1"},
                 {.name = "txtWide", .kind = FieldKind::Text, .caption = "Wide", .width = 40, .in = "Frame1"}});
    layout->addWidget(form.widget());
    host.show();
    QApplication::processEvents();
    for (const char* name : {"Check1", "optOne"}) {
        auto* box = form.get<QAbstractButton>(name);
        ASSERT_NE(box, nullptr) << name;
        QTest::mouseClick(box, Qt::LeftButton);
        EXPECT_TRUE(box->isChecked()) << name << " is " << box->width() << " wide beside a field of "
                                      << form.widget("txtWide")->width();
    }
}

} // namespace
