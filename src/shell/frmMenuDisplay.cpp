#include "shell/frmMenuDisplay.h"

#include "core/ErrorDisplay.h"
#include "core/Session.h"
#include "shell/MenuDetail.h"
#include "core/MenuRights.h"

#include <QHBoxLayout>
#include <QHash>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace kovira {

namespace {

const QString kScreen = QStringLiteral("frmMenuDisplay");
constexpr int KeyRole = Qt::UserRole;

} // namespace

frmMenuDisplay::frmMenuDisplay(Session& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    setObjectName(kScreen);
    setWindowTitle(QStringLiteral("Menu Show/ Hide"));

    tvwAdmin = new QTreeWidget(this);
    tvwAdmin->setObjectName(QStringLiteral("tvwAdmin"));
    tvwAdmin->setHeaderHidden(true);
    cmdSave = new QPushButton(QStringLiteral("SAVE"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdExit = new QPushButton(QStringLiteral("Exit"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdExit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tvwAdmin, 1);
    layout->addLayout(buttons);
    resize(420, 560);

    connect(cmdSave, &QPushButton::clicked, this, &frmMenuDisplay::cmdSave_Click);
    connect(cmdExit, &QPushButton::clicked, this, [this] {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
            sub->close();
        else
            close();
    });

    buildTree();
    loadHiddenList();
}

void frmMenuDisplay::buildTree()
{
    QHash<QString, QTreeWidgetItem*> nodes;
    for (const QString& key : rightsTreeKeys()) {
        const QString parentKey = rightsParentKey(key);
        QTreeWidgetItem* parent = nodes.value(parentKey);
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tvwAdmin);
        item->setText(0, parseMenuKey(key).caption);
        item->setData(0, KeyRole, key);
        // Each node's box stands alone: a parent's does not follow its children.
        item->setFlags((item->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsAutoTristate);
        item->setCheckState(0, Qt::Checked);
        nodes.insert(key, item);
    }
}

void frmMenuDisplay::loadHiddenList()
{
    QString hidden;
    if (!guarded(m_session, kScreen, QStringLiteral("Form Up"), [&] { hidden = readHiddenMenuList(m_session.db()); }))
        return;
    for (const QString& key : splitRightsList(hidden))
        if (QTreeWidgetItem* item = node(key))
            item->setCheckState(0, Qt::Unchecked);
}

QTreeWidgetItem* frmMenuDisplay::node(const QString& key) const
{
    for (QTreeWidgetItemIterator it(tvwAdmin); *it; ++it)
        if ((*it)->data(0, KeyRole).toString() == key)
            return *it;
    return nullptr;
}

QStringList frmMenuDisplay::uncheckedKeys() const
{
    // The order the nodes were added in, which is the order of a rights list.
    QStringList keys;
    for (const QString& key : rightsTreeKeys())
        if (QTreeWidgetItem* item = node(key); item && item->checkState(0) != Qt::Checked)
            keys << key;
    return keys;
}

void frmMenuDisplay::cmdSave_Click()
{
    const QStringList keys = uncheckedKeys();
    guarded(m_session, kScreen, QStringLiteral("cmdSave_Click"), [&] { saveHiddenMenuList(m_session.db(), keys); });
}

QWidget* openfrmMenuDisplay(Session& session, QWidget* parent)
{
    return new frmMenuDisplay(session, parent);
}

} // namespace kovira
