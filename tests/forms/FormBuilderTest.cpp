// The form builder's tab strip: pages take the controls named into them, laid
// out as the body is, and the binding and the lock reach them as anywhere.

#include "forms/QtFormBuilder.h"
#include "support/TestSession.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QSqlField>
#include <QTabWidget>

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

} // namespace
