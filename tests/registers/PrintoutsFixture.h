#pragma once
// What the tests of the printouts and their settings screens share: a session
// on either engine and the clerk's hands (open a screen, click, type, focus).

#include "printing/VoucherFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

namespace kovira::test {

class PrintoutsTest : public VoucherTest {
protected:
    // Shows a screen and makes it the active window, so focus moves as clicks move it.
    template <class Screen>
    std::unique_ptr<Screen> open()
    {
        auto s = std::make_unique<Screen>(ts->session);
        s->setAttribute(Qt::WA_DeleteOnClose, false);
        s->show();
        s->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(s.get()));
        return s;
    }
    static void click(QWidget& w, const char* name)
    {
        auto* b = w.findChild<QAbstractButton*>(name);
        ASSERT_NE(b, nullptr) << name;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    static void type(QWidget& w, const char* name, const QString& text)
    {
        auto* e = w.findChild<QLineEdit*>(name);
        ASSERT_NE(e, nullptr) << name;
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, text);
    }
    static void focus(QWidget& w, const char* name)
    {
        auto* c = w.findChild<QWidget*>(name);
        ASSERT_NE(c, nullptr) << name;
        c->setFocus();
        QApplication::processEvents();
    }
    static QString text(QWidget& w, const char* name)
    {
        auto* e = w.findChild<QLineEdit*>(name);
        return e ? e->text() : QStringLiteral("<none>");
    }
    static QString cell(QTableWidget* grid, int row, int column)
    {
        const QTableWidgetItem* item = grid->item(row, column);
        return item ? item->text() : QString();
    }
    // The texts of the messages shown so far.
    QStringList messages() const
    {
        QStringList texts;
        for (const MessageRequest& m : ts->dialogs.messages)
            texts << m.text;
        return texts;
    }
};

} // namespace kovira::test
