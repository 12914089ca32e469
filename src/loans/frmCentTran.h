#pragma once
// The receipt voucher by receipt number: one receipt of a member in several
// lines, each crediting one account of the member against one debit head,
// kept under its receipt number within a screen code (TrnForm, "RCPT" for
// receipts). Nothing in the program opens it; it is registered by name.

#include <QWidget>
#include <memory>

class QPushButton;
class QTableWidget;

namespace kovira {

class QtForm;
class Session;
class VoucherListCommands;

class frmCentTran : public QWidget {
    Q_OBJECT
public:
    explicit frmCentTran(Session& session, QWidget* parent = nullptr, const QString& trnForm = QStringLiteral("RCPT"),
                         double rcptNo = 0);
    ~frmCentTran() override;

    QString TrnForm;
    double RcptNo = 0;

    QtForm& form() const { return *m_form; }
    QTableWidget* grid() const { return m_grid; }
    QPushButton* button(const QString& name) const;
    void pressButton(const QString& name);
    void doCommand(const QString& word);
    bool adding() const { return m_adding; }
    const QList<qint64>& vouchers() const { return m_list; }
    int lineCount() const { return m_lines; }
    void SetupLineGrid();
    void memberEntry();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void removeVoucher();
    void showRecord();
    void clearFields();
    void fillRecord();
    void leaveCell(int row, int column);
    void gridKey(QKeyEvent* key);
    void changeStatus();
    void setLocked(bool locked);
    QString cell(int row, int column) const;
    void setCell(int row, int column, const QString& text);
    bool onVoucher() const { return m_pos >= 0 && m_pos < m_list.size(); }

    Session& m_session;
    std::unique_ptr<QtForm> m_form;
    QTableWidget* m_grid = nullptr;
    QList<qint64> m_list;
    int m_pos = -1;
    int m_lines = 0;
    bool m_adding = false;
    bool m_ready = false;
    qint64 m_proposed = -1;
    std::unique_ptr<VoucherListCommands> m_commands;
};

QWidget* openfrmCentTran(Session& session, QWidget* parent);

} // namespace kovira
