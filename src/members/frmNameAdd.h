#pragma once
// The member name list editor: every member with a name, and beside it the
// name text typed in the Gujarati display font (MMMember.Nominee4), each word
// completed from the words of the texts kept. A text is kept, for its member
// alone, as soon as the clerk leaves its cell.

#include "members/MemberNameList.h"

#include <QWidget>

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace kovira {

class Session;

class frmNameAdd : public QWidget {
    Q_OBJECT
public:
    explicit frmNameAdd(Session& session, QWidget* parent = nullptr);

    QTableWidget* grid() const { return m_grid; }
    QLineEdit* editBox() const { return m_text; }
    // "Load": the members into the grid, then "Load OVER".
    void Command1_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void cellChanged(int row, int column, int previousRow, int previousColumn);
    void saveCell(int row);
    void placeBox(int row);

    Session& m_session;
    NameWordLists m_words;
    QTableWidget* m_grid = nullptr;
    QLineEdit* m_text = nullptr;
};

QWidget* openfrmNameAdd(Session& session, QWidget* parent);

} // namespace kovira
