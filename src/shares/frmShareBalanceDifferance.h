#pragma once
// The share balance difference list and its detail: the members whose share
// ledger and share register disagree, and for one of them the certificates
// beside the share rows.

#include <QPointer>
#include <QWidget>
#include <memory>

class QTableWidget;

namespace kovira {

class QtForm;
class Session;
class frmShareBalanceDifferance1;

class frmShareBalanceDifferance : public QWidget {
    Q_OBJECT
public:
    explicit frmShareBalanceDifferance(Session& session, QWidget* parent = nullptr);
    ~frmShareBalanceDifferance() override;

    // Show: the members that differ, one a row.
    void showList();
    // The detail of the member of a row (a double click or Enter on it).
    void openDetail(int row);
    frmShareBalanceDifferance1* detail() const { return m_detail; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Session& m_session;
    std::unique_ptr<QtForm> m_form;
    QTableWidget* m_grid = nullptr;
    QPointer<frmShareBalanceDifferance1> m_detail;
};

class frmShareBalanceDifferance1 : public QWidget {
    Q_OBJECT
public:
    frmShareBalanceDifferance1(Session& session, const QString& memNo, QWidget* parent = nullptr);
    ~frmShareBalanceDifferance1() override;

    // Fills both grids for a member.
    void setMemNo(const QString& memNo);
    QString memNo() const { return m_memNo; }

private:
    Session& m_session;
    std::unique_ptr<QtForm> m_form;
    QString m_memNo;
};

QWidget* openfrmShareBalanceDifferance(Session& session, QWidget* parent);

} // namespace kovira
