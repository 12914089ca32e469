#pragma once
// What the tests of the chart-of-accounts screens share: a session on either
// engine, and small helpers to find, type into and click the controls of a
// screen by their names.

#include "support/TestSession.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace kovira::test {

class MastersTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        ts->session.LenguageIni.WriteValue("ERRENG", "13", "Are you sure to remove this record ?");
        ts->session.LenguageIni.WriteValue("ERRENG", "15", "This group does not exist.");
        ts->session.LenguageIni.WriteValue("ERRENG", "22", "This record is audited; it cannot be changed.");
    }

    Database& db() { return ts->db(); }
    Session& session() { return ts->session; }
    ScriptedDialogs& dialogs() { return ts->dialogs; }

    // Shows the screen and makes it the active window, so that focus moves
    // as a person's clicks would move it.
    template <class Screen, class... Args>
    std::unique_ptr<Screen> open(Args&&... args)
    {
        auto s = std::make_unique<Screen>(ts->session, std::forward<Args>(args)...);
        s->setAttribute(Qt::WA_DeleteOnClose, false);
        s->show();
        s->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(s.get()));
        return s;
    }

    static QLineEdit* edit(QWidget& w, const char* name) { return w.findChild<QLineEdit*>(name); }
    static void click(QWidget& w, const char* name)
    {
        auto* b = w.findChild<QAbstractButton*>(name);
        ASSERT_NE(b, nullptr) << name;
        if (qobject_cast<QRadioButton*>(b))
            b->click();
        else
            QTest::mouseClick(b, Qt::LeftButton);
    }
    static void type(QWidget& w, const char* name, const QString& text)
    {
        QLineEdit* e = edit(w, name);
        ASSERT_NE(e, nullptr) << name;
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, text);
    }
    // Moves the focus to a control, as a click into it would.
    static void focus(QWidget& w, const char* name)
    {
        auto* c = w.findChild<QWidget*>(name);
        ASSERT_NE(c, nullptr) << name;
        c->setFocus();
        QApplication::processEvents();
    }
    static bool checked(QWidget& w, const char* name) { return w.findChild<QRadioButton*>(name)->isChecked(); }
    static bool enabled(QWidget& w, const char* name) { return w.findChild<QWidget*>(name)->isEnabled(); }

    QVariant value(const QString& sql, const QVariantList& params = {}) { return db().scalar(sql, params); }
    int count(const QString& sql, const QVariantList& params = {}) { return value(sql, params).toInt(); }
    int messagesNumbered(int no) const
    {
        int n = 0;
        for (const auto& m : ts->dialogs.messages)
            n += m.number == no;
        return n;
    }

    // A statement that the database refuses on update of a table (or on
    // another statement: "INSERT"), to break a save half-way.
    void refuseUpdatesOf(const QString& table, const QString& statement = QStringLiteral("UPDATE"))
    {
        if (db().engine() == Engine::SQLite) {
            db().exec(QStringLiteral("CREATE TRIGGER refuse%1 BEFORE %2 ON %1 BEGIN SELECT RAISE(ABORT, "
                                     "'refused for the test'); END").arg(table, statement));
        } else {
            db().exec("CREATE OR REPLACE FUNCTION refuse_update() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION "
                      "'refused for the test'; END $$ LANGUAGE plpgsql");
            db().exec(QStringLiteral("CREATE TRIGGER refuse%1 BEFORE %2 ON %1 FOR EACH ROW EXECUTE FUNCTION "
                                     "refuse_update()").arg(table, statement));
        }
    }
    void allowUpdatesOf(const QString& table)
    {
        if (db().engine() == Engine::SQLite)
            db().exec(QStringLiteral("DROP TRIGGER refuse%1").arg(table));
        else
            db().exec(QStringLiteral("DROP TRIGGER refuse%1 ON %1").arg(table));
    }
};

} // namespace kovira::test
