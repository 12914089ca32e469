#pragma once
// The default chart of accounts: a new society ticks the heads it needs in
// the grid, may type an opening credit or debit for each ticked head, and
// creates them together with their posting keys.

#include <QWidget>

class QTableWidget;

namespace kovira {

class Session;

class frmAutoCreateHead : public QWidget {
    Q_OBJECT
public:
    explicit frmAutoCreateHead(Session& session, QWidget* parent = nullptr);

    QTableWidget* grid() const { return m_grid; }
    // Ticks or unticks a row (double-click, Space or Enter on it); rows
    // without a head cannot be ticked.
    void toggleMark(int row);
    bool isTicked(int row) const;
    // cmdCreate.
    void create();
    // Fill the grid with the default heads in English or in Gujarati (the
    // Gujarati display font, taller rows).
    void LoadEnglishHeads();
    void LoadGujaratiHeads();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillHeads(bool gujarati);
    void setBalanceEditable(int row, bool editable);
    QString mark() const;

    Session& m_session;
    QTableWidget* m_grid;
};

// Opens the default chart (the head master's Auto Create button).
QWidget* openfrmAutoCreateHead(Session& session, QWidget* parent);

} // namespace kovira
