#pragma once
// What the tests of the member screens share: a session on either engine with
// the numbered messages they show, and helpers to open the member master for
// a type, reach a tab, and type into the multi-line and list fields.

#include "masters/MastersFixture.h"
#include "members/frmMemberMaster.h"
#include "platform/db/StoredDate.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QTabWidget>

namespace kovira::test {

class MembersTest : public MastersTest {
protected:
    void SetUp() override
    {
        MastersTest::SetUp();
        for (const auto& [no, message] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"2", "The number is too long."},
                 {"7", "This number already exists."},
                 {"8", "This record is closed; it cannot be changed."},
                 {"43", "The date is later than the working date."}})
            ts->session.LenguageIni.WriteValue("ERRENG", no, message);
    }

    // The member master as the menu opens it: the type (or one member) set
    // before it is first shown.
    template <class Screen = frmMemberMaster2>
    std::unique_ptr<Screen> openMembers(int memType, const QString& memNo = QString())
    {
        auto s = std::make_unique<Screen>(ts->session);
        s->setAttribute(Qt::WA_DeleteOnClose, false);
        s->setProperty("MemType", memType);
        if (!memNo.isEmpty())
            s->setProperty("MemNo", memNo);
        s->show();
        s->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(s.get()));
        return s;
    }

    static void showTab(QWidget& w, int tab)
    {
        if (auto* tabs = w.findChild<QTabWidget*>("SSTab1"))
            tabs->setCurrentIndex(tab);
        QApplication::processEvents();
    }
    // Empties a text box as a person would.
    static void erase(QWidget& w, const char* name)
    {
        QLineEdit* e = edit(w, name);
        ASSERT_NE(e, nullptr) << name;
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
    }
    static void typeMemo(QWidget& w, const char* name, const QString& text)
    {
        auto* p = w.findChild<QPlainTextEdit*>(name);
        ASSERT_NE(p, nullptr) << name;
        p->setFocus();
        p->selectAll();
        QTest::keyClicks(p, text);
    }
    static void typeCombo(QWidget& w, const char* name, const QString& text)
    {
        auto* c = w.findChild<QComboBox*>(name);
        ASSERT_NE(c, nullptr) << name;
        c->setFocus();
        c->lineEdit()->selectAll();
        QTest::keyClicks(c->lineEdit(), text);
    }
    static QString text(QWidget& w, const char* name)
    {
        if (auto* e = w.findChild<QLineEdit*>(name))
            return e->text();
        if (auto* p = w.findChild<QPlainTextEdit*>(name))
            return p->toPlainText();
        if (auto* c = w.findChild<QComboBox*>(name))
            return c->currentText();
        ADD_FAILURE() << "no text control " << name;
        return {};
    }
    static bool shown(QWidget& w, const char* name) { return !w.findChild<QWidget*>(name)->isHidden(); }

    // A new member typed on the open member screen, on the Contact and Other
    // Details tabs, ready for Update.
    void typeNewMember(QWidget& f, const QString& name, const QString& opened)
    {
        showTab(f, 0);
        type(f, "txtName", name);
        typeMemo(f, "txtRAddress", name + ", Station Road");
        type(f, "txtRPhone1", "2345");
        showTab(f, 2);
        type(f, "dtpOp_Dt", opened);
    }

    void addTypedMember(const QString& mno, const QString& name, int memType, const QDate& closed = QDate())
    {
        db().exec("INSERT INTO MMMember (Mno, Name, MemType, Op_Dt, cl_Dt) VALUES (?, ?, ?, ?, ?)",
                  {mno, name, memType, QDate(2020, 4, 1), dateParam(closed)});
    }
    void openDay(const QDate& d)
    {
        db().exec("INSERT INTO DateMast (OpenDate, OpenStatus) VALUES (?, 'Y')", {d});
    }
};

} // namespace kovira::test
