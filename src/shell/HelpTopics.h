#pragma once
// The help centre's topics: a tree of the masters, transactions and reports,
// and the video clip that shows how each is used. A node's key is its
// parent's key followed by its own text ("MasterLoans",
// "ViewReportDaily DepositPersonal Ledger/Statement"); the root is "Start"
// and the reports branch is keyed "ViewReport" though it reads "View-Reports".

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace kovira {

struct HelpTopicNode {
    QString key;
    QString parentKey;  // empty for the root
    QString text;
};

// Every node in the order it is added to the tree, parents first.
const QList<HelpTopicNode>& helpTopicTree();

// The clip file a topic plays. `option` is the selected option, 1 to 4 ("New",
// "Modify", "Close", "Remove"), 0 when none is selected; master and
// transaction topics depend on it, report topics do not. Empty when the
// topic plays nothing for that choice.
QString helpClip(const QString& topicKey, int option);

// The options shown and hidden when a topic is shown; only four topics change
// them (nothing for any other topic).
std::optional<std::array<bool, 4>> helpOptionVisibility(const QString& topicKey);

// The captions of the four options after a click on a node.
std::array<QString, 4> helpOptionCaptions(const QString& clickedKey);

} // namespace kovira
