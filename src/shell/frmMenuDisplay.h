#pragma once
// The menu show/hide setup: the tree of menu keys with a check box on every
// node (checked shown, unchecked hidden); Save stores the keys of the
// unchecked nodes in MenuDetail.

#include <QWidget>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace kovira {

class Session;

class frmMenuDisplay : public QWidget {
    Q_OBJECT
public:
    explicit frmMenuDisplay(Session& session, QWidget* parent = nullptr);

    // The node of a menu key, or nullptr.
    QTreeWidgetItem* node(const QString& key) const;
    // The keys of the unchecked nodes, in the order of the rights tree.
    QStringList uncheckedKeys() const;

    void cmdSave_Click();

private:
    void buildTree();
    void loadHiddenList();

    Session& m_session;
    QTreeWidget* tvwAdmin;
    QPushButton* cmdSave;
    QPushButton* cmdExit;
};

QWidget* openfrmMenuDisplay(Session& session, QWidget* parent);

} // namespace kovira
