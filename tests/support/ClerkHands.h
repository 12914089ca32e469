#pragma once
// The clerk's hands for the screen tests: open a screen as the active window,
// click a button, type into a field, choose in a list, move the focus, read a
// field or a cell of a grid. A fixture takes them on over its own base:
//
//   class DividendTest : public ClerkHands<EngineTest> { ... };

#include "support/TestSession.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

#include <memory>

namespace kovira::test {

// The words of the tip that a list offering nothing shows as it is entered
// (SayWhereListIsFilled), as one line; empty when none shows.
inline QString listTipShown()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("lblListHint") && w->isVisible())
            return static_cast<QLabel*>(w)->text().replace(QLatin1Char('\n'), QLatin1Char(' '));
    return QString();
}

template <class Fixture>
class ClerkHands : public Fixture {
protected:
    // Shows a screen and makes it the active window, so focus moves as clicks move it.
    template <class Screen, class... Args>
    std::unique_ptr<Screen> open(Args&&... args)
    {
        auto s = std::make_unique<Screen>(this->ts->session, std::forward<Args>(args)...);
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
    // Types over what the field holds; an empty text empties it.
    static void type(QWidget& w, const char* name, const QString& text)
    {
        auto* e = w.findChild<QLineEdit*>(name);
        ASSERT_NE(e, nullptr) << name;
        e->setFocus();
        e->selectAll();
        if (text.isEmpty())
            QTest::keyClick(e, Qt::Key_Delete);
        else
            QTest::keyClicks(e, text);
    }
    // Types into an editable list, or picks the entry of a fixed one as a click does.
    static void choose(QWidget& w, const char* name, const QString& text)
    {
        auto* c = w.findChild<QComboBox*>(name);
        ASSERT_NE(c, nullptr) << name;
        c->setFocus();
        if (c->isEditable()) {
            c->setEditText(text);
        } else {
            c->setCurrentIndex(c->findText(text));
            emit c->activated(c->currentIndex());
        }
        QApplication::processEvents();
    }
    static void focus(QWidget& w, const char* name)
    {
        auto* c = w.findChild<QWidget*>(name);
        ASSERT_NE(c, nullptr) << name;
        c->setFocus();
        QApplication::processEvents();
    }
    // The text of a field; "<none>" when the screen has no such field.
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
};

} // namespace kovira::test
