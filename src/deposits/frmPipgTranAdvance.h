#pragma once
// The monthly common posting of one daily deposit account ("Daily Deposit A/c
// wise Monthly Common Posting"): one line per day of the calendar month with
// the amount collected; Save rewrites the account's collection rows of the
// month from the lines. Opened from the collection sheet (Ctrl+M on a line)
// for that line's account, the sheet's agent and the sheet's date.

#include <QDate>
#include <QWidget>
#include <memory>

class QTableWidget;

namespace kovira {

class QtForm;
class Session;

class frmPipgTranAdvance : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString AcNo MEMBER AcNo)
    Q_PROPERTY(QString Ano MEMBER Ano)
    Q_PROPERTY(QDate FrmDate MEMBER FrmDate)
public:
    frmPipgTranAdvance(Session& session, const QString& acNo, const QString& ano, const QDate& frmDate,
                       QWidget* parent = nullptr);
    ~frmPipgTranAdvance() override;

    QtForm& form() const { return *m_form; }
    QTableWidget* grid() const { return m_grid; }
    void cmdSave_Click();

    QString AcNo;
    QString Ano;
    QDate FrmDate;

private:
    void load();

    Session& m_session;
    std::unique_ptr<QtForm> m_form;
    QTableWidget* m_grid = nullptr;
};

} // namespace kovira
