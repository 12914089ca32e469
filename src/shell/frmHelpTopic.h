#pragma once
// The help centre: a tree of the masters, transactions and reports; Show
// plays the clip that shows how the chosen screen is used, from the HELP
// folder of the data folder. A double click on the player carries the clip to
// the larger "Show Help" window.

#include <QPointer>
#include <QWidget>
#include <array>

class QPushButton;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace kovira {

class QtClipPlayer;
class Session;
class frmShowHelp;

class frmHelpTopic : public QWidget {
    Q_OBJECT
public:
    explicit frmHelpTopic(Session& session, QWidget* parent = nullptr);

    // The node of a topic key, or nullptr.
    QTreeWidgetItem* topic(const QString& key) const;
    // Selects a topic as a click on its node does.
    void trwHelpTopic_NodeClick(QTreeWidgetItem* node);
    // The Show button.
    void cmdShow_Click();
    // A double click on the player.
    void WindowsMediaPlayer1_DoubleClick();

    QtClipPlayer* player() const { return WindowsMediaPlayer1; }
    frmShowHelp* showHelpWindow() const { return m_showHelp; }
    // The folder the clips are read from.
    QString helpFolder() const;

private:
    // Builds the topic tree, once, when the screen loads.
    void FillHelpTopics();
    int selectedOption() const;

    Session& m_session;
    QTreeWidget* trwHelpTopic;
    std::array<QRadioButton*, 4> m_options{};
    QPushButton* cmdShow;
    QtClipPlayer* WindowsMediaPlayer1;
    QPointer<frmShowHelp> m_showHelp;
};

// The larger player window of the help centre.
class frmShowHelp : public QWidget {
    Q_OBJECT
public:
    explicit frmShowHelp(QWidget* parent = nullptr);
    QtClipPlayer* player() const { return WindowsMediaPlayer1; }

private:
    QtClipPlayer* WindowsMediaPlayer1;
};

QWidget* openfrmHelpTopic(Session& session, QWidget* parent);

} // namespace kovira
