#pragma once
// What the tests of the shell and of the user accounts share: a session on
// either engine, quick password hashing, and a few helpers to drive screens.

#include "core/Passwords.h"
#include "admin/UserAccounts.h"
#include "support/TestSession.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

namespace kovira::test {

class ShellTest : public EngineTest {
protected:
    void SetUp() override
    {
        setPasswordHashCost(PasswordHashCost::Minimum);
        EngineTest::SetUp();
    }
    Session& session() { return ts->session; }
    ScriptedDialogs& dialogs() { return ts->dialogs; }
    Database& db() { return ts->db(); }

    // A user with a password and a rights list.
    void addUser(const QString& name, const QString& password, const QString& modules = QString(),
                 bool admin = false, const QString& shortName = QString())
    {
        UserRecord u;
        u.Name = name;
        u.Modules = modules;
        u.IsAdmin = admin;
        u.UserShortName = shortName;
        u.Op_Dt = QDate(2024, 4, 1);
        insertUser(db(), u, password);
    }
};

// The child of a screen by object name; fails the test when it is missing.
template <class T>
T* child(QWidget* screen, const char* name)
{
    T* w = screen->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << "no control " << name;
    return w;
}

inline void click(QWidget* screen, const char* name)
{
    if (auto* b = child<QAbstractButton>(screen, name))
        QTest::mouseClick(b, Qt::LeftButton);
}

// Replaces the text of a text box as a person would: empty it, then type.
inline void type(QWidget* screen, const char* name, const QString& text)
{
    if (auto* e = screen->findChild<QLineEdit*>(QString::fromLatin1(name))) {
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        QTest::keyClicks(e, text);
    } else if (auto* c = child<QComboBox>(screen, name)) {
        c->setFocus();
        c->setEditText(QString());
        QTest::keyClicks(c, text);
    }
}

} // namespace kovira::test
