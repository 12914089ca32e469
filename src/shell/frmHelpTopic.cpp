#include "shell/frmHelpTopic.h"

#include "core/Dialogs.h"
#include "core/Notice.h"
#include "core/Session.h"
#include "shell/HelpTopics.h"
#include "shell/QtClipPlayer.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace kovira {

namespace {

constexpr int kTwipsPerPixel = 15;
constexpr int KeyRole = Qt::UserRole;

QRect twips(int left, int top, int width, int height)
{
    return QRect(left / kTwipsPerPixel, top / kTwipsPerPixel, width / kTwipsPerPixel, height / kTwipsPerPixel);
}

void setBackground(QWidget* w, const QColor& colour)
{
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, colour);
    w->setPalette(p);
}

} // namespace

frmHelpTopic::frmHelpTopic(Session& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    setObjectName(QStringLiteral("frmHelpTopic"));
    setWindowTitle(QStringLiteral("        H E L P   C E N T R E"));
    setBackground(this, QColor(244, 225, 255));

    trwHelpTopic = new QTreeWidget(this);
    trwHelpTopic->setObjectName(QStringLiteral("trwHelpTopic"));
    trwHelpTopic->setHeaderHidden(true);
    QFont treeFont(QStringLiteral("Arial"));
    treeFont.setPointSizeF(9.75);
    treeFont.setBold(true);
    trwHelpTopic->setFont(treeFont);
    trwHelpTopic->setGeometry(twips(180, 240, 3435, 7740));

    const char* captions[] = {"New", "Modify", "Close", "Remove"};
    const QRect places[] = {twips(3780, 240, 1515, 435), twips(5985, 240, 1500, 435), twips(8355, 240, 1500, 435),
                            twips(10695, 240, 1500, 435)};
    QFont optionFont(QStringLiteral("Verdana"), 12);
    optionFont.setBold(true);
    for (int i = 0; i < 4; ++i) {
        auto* option = new QRadioButton(QString::fromLatin1(captions[i]), this);
        option->setObjectName(QStringLiteral("Option%1").arg(i + 1));
        option->setFont(optionFont);
        option->setGeometry(places[i]);
        setBackground(option, QColor(242, 227, 255));
        QPalette p = option->palette();
        p.setColor(QPalette::WindowText, Qt::red);
        option->setPalette(p);
        m_options[static_cast<size_t>(i)] = option;
    }

    cmdShow = new QPushButton(QStringLiteral("Show"), this);
    cmdShow->setObjectName(QStringLiteral("cmdShow"));
    QFont showFont(QStringLiteral("Verdana"));
    showFont.setPointSizeF(9.75);
    showFont.setBold(true);
    cmdShow->setFont(showFont);
    cmdShow->setGeometry(twips(12990, 180, 960, 630));

    WindowsMediaPlayer1 = new QtClipPlayer(this);
    WindowsMediaPlayer1->setObjectName(QStringLiteral("WindowsMediaPlayer1"));
    WindowsMediaPlayer1->setGeometry(twips(3855, 960, 10110, 8010));

    FillHelpTopics();

    connect(trwHelpTopic, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { trwHelpTopic_NodeClick(item); });
    connect(cmdShow, &QPushButton::clicked, this, &frmHelpTopic::cmdShow_Click);
    connect(WindowsMediaPlayer1, &QtClipPlayer::doubleClicked, this, &frmHelpTopic::WindowsMediaPlayer1_DoubleClick);

    setWindowState(Qt::WindowMaximized);
    trwHelpTopic->setFocus();
}

void frmHelpTopic::FillHelpTopics()
{
    // The tree: every node under the node of its parent key, none expanded.
    trwHelpTopic->clear();
    QHash<QString, QTreeWidgetItem*> nodes;
    for (const HelpTopicNode& n : helpTopicTree()) {
        QTreeWidgetItem* parentNode = nodes.value(n.parentKey);
        auto* item = parentNode ? new QTreeWidgetItem(parentNode) : new QTreeWidgetItem(trwHelpTopic);
        item->setText(0, n.text);
        item->setData(0, KeyRole, n.key);
        nodes.insert(n.key, item);
    }
}

QTreeWidgetItem* frmHelpTopic::topic(const QString& key) const
{
    for (QTreeWidgetItemIterator it(trwHelpTopic); *it; ++it)
        if ((*it)->data(0, KeyRole).toString() == key)
            return *it;
    return nullptr;
}

QString frmHelpTopic::helpFolder() const
{
    return QDir(m_session.DataFolder).filePath(QStringLiteral("HELP"));
}

void frmHelpTopic::trwHelpTopic_NodeClick(QTreeWidgetItem* node)
{
    if (!node)
        return;
    trwHelpTopic->setCurrentItem(node);
    const std::array<QString, 4> captions = helpOptionCaptions(node->data(0, KeyRole).toString());
    for (size_t i = 0; i < 3; ++i)
        m_options[i]->setText(captions[i]);
}

int frmHelpTopic::selectedOption() const
{
    for (size_t i = 0; i < m_options.size(); ++i)
        if (m_options[i]->isChecked())
            return static_cast<int>(i) + 1;
    return 0;
}

void frmHelpTopic::cmdShow_Click()
{
    // Show with no node selected plays nothing.
    QTreeWidgetItem* node = trwHelpTopic->currentItem();
    if (!node)
        return;
    const QString key = node->data(0, KeyRole).toString();
    if (const auto shown = helpOptionVisibility(key))
        for (size_t i = 0; i < 4; ++i)
            m_options[i]->setVisible((*shown)[i]);

    const QString clip = helpClip(key, selectedOption());
    if (clip.isEmpty())
        return;
    const QString path = QDir(helpFolder()).filePath(clip);
    if (!QFileInfo(path).isFile()) {
        Notice(m_session, QStringLiteral("Help"),
               QStringLiteral("The help clip \"%1\" is missing.\nIt should be in the folder %2.")
                   .arg(clip, QDir::toNativeSeparators(helpFolder())));
        return;
    }
    WindowsMediaPlayer1->setClip(path);
}

void frmHelpTopic::WindowsMediaPlayer1_DoubleClick()
{
    const QString clip = WindowsMediaPlayer1->clip();
    if (!m_showHelp) {
        m_showHelp = new frmShowHelp(this);
        m_showHelp->setAttribute(Qt::WA_DeleteOnClose);
    }
    m_showHelp->player()->setClip(clip);
    m_showHelp->show();
    m_showHelp->raise();
    WindowsMediaPlayer1->closeClip();
}

frmShowHelp::frmShowHelp(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmShowHelp"));
    setWindowTitle(QStringLiteral("Show Help"));
    WindowsMediaPlayer1 = new QtClipPlayer(this);
    WindowsMediaPlayer1->setObjectName(QStringLiteral("WindowsMediaPlayer1"));
    WindowsMediaPlayer1->setGeometry(twips(255, 375, 14640, 9735));
    setWindowState(Qt::WindowMaximized);
}

QWidget* openfrmHelpTopic(Session& session, QWidget* parent)
{
    return new frmHelpTopic(session, parent);
}

} // namespace kovira
