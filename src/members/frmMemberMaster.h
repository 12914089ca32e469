#pragma once
// The member master: admits regular and nominal members into MMMember with
// their office, addresses, nominee and personal details, opens a new
// member's compulsory saving and saving accounts in the same save, and finds,
// changes, removes and re-opens members. One screen serves both forms the
// society has used: frmMemberMaster2, on three tabs with three nominees, and
// the earlier frmMemberMaster1 on one page.
//
// The opener sets MemType (1 regular, 2 nominal: the screen holds the
// members of that type) or MemNo (the screen holds that one member) before
// the screen is first shown; the members are read then.

#include "members/MemberAdmission.h"
#include "members/QtMemberForm.h"

#include <functional>

namespace kovira {

struct MemberScreenConfig {
    QString screenName;        // "frmMemberMaster2", "frmMemberMaster1"
    bool tabbed = true;        // the three tabs, with the jumps between them
    bool moreNominees = true;  // the second and third nominee rows
};

class QtMemberMaster : public QtMemberForm {
    Q_OBJECT
    Q_PROPERTY(int MemType READ memType WRITE setMemType)
    Q_PROPERTY(QString MemNo READ memNo WRITE setMemNo)
public:
    QtMemberMaster(Session& session, const MemberScreenConfig& config, QWidget* parent = nullptr);

    int memType() const { return m_memType; }
    void setMemType(int type) { m_memType = type; }
    const QString& memNo() const { return m_memNo; }
    void setMemNo(const QString& mno) { m_memNo = mno; }

    // Reads the members of the type (or the one member) and shows the first;
    // done once, when the screen is first shown at the latest.
    void open();

    // The buttons of this screen beside the navigator's.
    void findMember();
    void reopenMember();
    // Close: the member closing screen for the member shown.
    QWidget* closeMember();

protected:
    void showEvent(QShowEvent* event) override;
    void showRecord(const QSqlRecord& row) override;
    void clearFields() override;
    void fillRecord(QSqlRecord& row) override;
    void checkRow(const QSqlRecord& stored, const QSqlRecord& row, bool adding) override;
    QSqlRecord writeNew(const QSqlRecord& row) override;
    void afterSaved(bool added) override;
    void checkRemove(const QSqlRecord& stored) override;
    void removeRow(const QSqlRecord& stored) override;
    bool beforeButton(const QString& word) override;
    void afterAdd() override;
    bool validateField(const QString& name) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    bool numberInUse(const QString& number) override;
    QString numberColumn() const override { return QStringLiteral("Mno"); }
    void turnedToStoredRow() override;

private:
    // The type a new member takes: the screen's, regular when it was opened
    // for one member.
    int newMemberType() const;
    bool societyShowsBirthDates() const;
    void showOptionalDate(const char* field, const char* label, bool shown);
    void showAccountChoices(bool shown);
    void showClosedInTitle(const QString& closed);
    void accountTicked(const char* check, const char* field, SavingKind kind);
    bool accountNumberCheck(const QString& field, SavingKind kind);
    NewMemberAccounts accountsToOpen() const;
    void jumpToTab(int tab, const QString& field);

    MemberScreenConfig m_config;
    int m_memType = 0;
    QString m_memNo;
    bool m_opened = false;
    QString m_title;  // the screen's own caption, before a closed member's mark
    QHash<QString, QString> m_proposedAccounts;  // number field -> proposal
};

class frmMemberMaster2 : public QtMemberMaster {
    Q_OBJECT
public:
    explicit frmMemberMaster2(Session& session, QWidget* parent = nullptr);
};

class frmMemberMaster1 : public QtMemberMaster {
    Q_OBJECT
public:
    explicit frmMemberMaster1(Session& session, QWidget* parent = nullptr);
};

// The member closing screen lives in an area above this one: the shell
// registers how to open it for a member (its one instance, the member's
// number placed and loaded). The masters' Close stays disabled without it.
using MemberClosingOpener = std::function<QWidget*(Session& session, QWidget* opener, const QString& mno)>;
void setMemberClosingScreen(MemberClosingOpener opener);

QWidget* openfrmMemberMaster2(Session& session, QWidget* parent);
QWidget* openfrmMemberMaster1(Session& session, QWidget* parent);

} // namespace kovira
