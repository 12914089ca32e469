#pragma once
// The guarantor exposure inquiry ("Jamin In Detail"): for one member, the open
// loans he stands guarantor for and his own open loans, with balance and
// instalments overdue. It only reads. Opened empty from the reports menu (the
// clerk types a member and presses Show), or preset to a member (MemberNo)
// from the loan master's counters and from its own list (the borrower).

#include <QWidget>
#include <memory>

class QTableWidget;

namespace kovira {

class QtForm;
class Session;

class frmJaminInDetail : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString MemberNo READ memberNo WRITE setMemberNo)
public:
    explicit frmJaminInDetail(Session& session, QWidget* parent = nullptr);
    ~frmJaminInDetail() override;

    const QString& memberNo() const { return m_memberNo; }
    // Presets the member and builds the lists at once.
    void setMemberNo(const QString& mno);

    // Builds both lists for the member in txtMno.
    void ShowJaminDetail();
    // Show: the member number is checked first.
    void cmdShow_Click();

    QtForm& form() const { return *m_form; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool memberCheck();
    void SetGridLayout();
    void openBorrower(int row);

    Session& m_session;
    QString m_memberNo;
    std::unique_ptr<QtForm> m_form;
    QTableWidget* m_guaranteed = nullptr;
    QTableWidget* m_own = nullptr;
};

QWidget* openfrmJaminInDetail(Session& session, QWidget* parent);

} // namespace kovira
