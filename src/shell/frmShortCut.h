#pragma once
// "Shortcut bar Setup": a grid in which shortcut rows are laid out (code,
// caption, the screen to open, picked from a list). The bar itself is built
// from the table ShortCutBar; this grid keeps nothing.

#include <QWidget>

class QTableWidget;

namespace kovira {

class Session;

class frmShortCut : public QWidget {
    Q_OBJECT
public:
    explicit frmShortCut(Session& session, QWidget* parent = nullptr);
    QTableWidget* grid() const { return VSFlexGrid1; }

private:
    QTableWidget* VSFlexGrid1;
};

QWidget* openfrmShortCut(Session& session, QWidget* parent);

} // namespace kovira
