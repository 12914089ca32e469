#pragma once
// What the layout screens' tests share: a session over a temporary data
// folder, the layout files written whole and read back, and small drivers of
// the screens' grids and buttons.

#include "core/clsINI.h"
#include "support/TestSession.h"

#include <QFile>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace kovira::test {

class LayoutTest : public ::testing::Test {
protected:
    TestSession ts;

    Session& session() { return ts.session; }
    ScriptedDialogs& dialogs() { return ts.dialogs; }

    void writeFile(const QString& name, const QByteArray& text)
    {
        QFile f(ts.path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }
    QByteArray readFile(const QString& name)
    {
        QFile f(ts.path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    clsINI ini(const QString& name) { return clsINI(ts.path(name)); }
    clsINI layouts() { return ini(QStringLiteral("Cust_Rept_INI.INI")); }

    static QTableWidget* grid(QWidget& w, const char* name)
    {
        auto* g = w.findChild<QTableWidget*>(QString::fromLatin1(name));
        EXPECT_NE(g, nullptr) << name;
        return g;
    }
    static void click(QWidget& w, const char* name)
    {
        auto* b = w.findChild<QPushButton*>(QString::fromLatin1(name));
        ASSERT_NE(b, nullptr) << name;
        b->click();
    }
    static QString cellText(QTableWidget* g, int row, int column)
    {
        const QTableWidgetItem* item = g->item(row, column);
        return item ? item->text() : QString();
    }
    // Puts the cursor on a cell and types there.
    static void typeInto(QTableWidget* g, int row, int column, const QString& text)
    {
        g->setCurrentCell(row, column);
        QTest::keyClicks(g, text);
    }
};

} // namespace kovira::test
