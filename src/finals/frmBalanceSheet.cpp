#include "finals/frmBalanceSheet.h"
#include "core/Language.h"

#include "core/Dialogs.h"
#include "core/ErrorDisplay.h"
#include "core/Notice.h"
#include "core/Session.h"
#include "finals/FinalResultsPrint.h"
#include "finals/QtStatementPeriod.h"
#include "forms/QtAccountLedger.h"
#include "forms/QtFormBuilder.h"
#include "forms/QtLanguage.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace kovira {

namespace {

const QString kScreen = QStringLiteral("frmBalanceSheet");
const QString kDate = QStringLiteral("dd/MM/yyyy");

QTreeWidget* statementList(const char* name, const QString& heading, QWidget* parent)
{
    auto* list = new QTreeWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setColumnCount(2);
    list->setHeaderLabels({heading, QStringLiteral("Amount")});
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setFont(QFont(QStringLiteral("Palatino Linotype"), 10));
    list->header()->setStretchLastSection(false);
    list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    list->setColumnWidth(1, 1500 / 15);
    return list;
}

QColor rowColour(ListRowColour c)
{
    switch (c) {
    case ListRowColour::Blue:
        return QColor(0, 0, 255);
    case ListRowColour::Green:
        return QColor(0, 128, 0);
    case ListRowColour::Red:
        return QColor(255, 0, 0);
    case ListRowColour::Default:
        break;
    }
    return {};
}

void fillList(QTreeWidget* list, const QList<StatementListRow>& rows)
{
    list->clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(rows.size());
    for (const StatementListRow& r : rows) {
        auto* item = new QTreeWidgetItem({r.text, r.amountText});
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        if (r.colour != ListRowColour::Default)
            for (int c = 0; c < 2; ++c)
                item->setForeground(c, rowColour(r.colour));
        if (r.bold) {
            QFont f = list->font();
            f.setBold(true);
            item->setFont(0, f);
            item->setFont(1, f);
        }
        items << item;
    }
    list->addTopLevelItems(items);
}

} // namespace

frmBalanceSheet::frmBalanceSheet(Session& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    setObjectName(kScreen);
    setAttribute(Qt::WA_DeleteOnClose);
    move(0, 0);
    auto* layout = new QVBoxLayout(this);
    QList<ControlSpec> controls{
        {.name = "dtpFrom", .kind = FieldKind::Date, .caption = "From Date", .label = "lblFrm_Dt"},
        {.name = "dtpTo", .kind = FieldKind::Date, .caption = "UpTo Date", .label = "lblUpToDt", .sameRow = true},
        {.name = "cmdShow", .kind = FieldKind::Button, .caption = "Show", .sameRow = true},
        {.name = "Frame1", .kind = FieldKind::Frame, .caption = "Closing Stock", .width = 2},
    };
    for (int i = 1; i <= 4; ++i)
        controls.append({.name = QStringLiteral("txtClDet%1").arg(i), .kind = FieldKind::Text, .width = 50,
                         .in = "Frame1"});
    controls.append({.name = "cmdOK", .kind = FieldKind::Button, .caption = "OK", .in = "Frame1"});
    for (int i = 1; i <= 4; ++i)
        controls.append({.name = QStringLiteral("txtClAmt%1").arg(i), .kind = FieldKind::Text, .width = 20,
                         .in = "Frame1", .alignRight = true});
    controls.append({.name = "cmdCancel", .kind = FieldKind::Button, .caption = "Cancel", .in = "Frame1"});
    controls.append({.name = "cmdPrint", .kind = FieldKind::Button, .caption = "Print"});
    controls.append({.name = "cmdExit", .kind = FieldKind::Button, .caption = "Exit"});
    m_form = std::make_unique<QtForm>(session, this, controls);

    auto* lists = new QWidget(this);
    auto* side = new QHBoxLayout(lists);
    side->setContentsMargins(0, 0, 0, 0);
    side->setSpacing(0);
    m_liabilities = statementList("lvwLiabilites", QStringLiteral("Liabilities"), lists);
    m_assets = statementList("lvwAssets", QStringLiteral("Assets"), lists);
    side->addWidget(m_liabilities);
    side->addWidget(m_assets);
    m_form->body()->addWidget(lists, m_form->body()->rowCount(), 0, 1, -1);
    m_form->body()->setRowStretch(m_form->body()->rowCount() - 1, 1);
    layout->addWidget(m_form->widget());
    resize(800, 520);

    m_form->widget(QStringLiteral("Frame1"))->setVisible(false);
    m_print = m_form->get<QPushButton>(QStringLiteral("cmdPrint"));
    m_print->setEnabled(false);
    auto* exit = m_form->get<QPushButton>(QStringLiteral("cmdExit"));
    exit->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(m_form->get<QPushButton>(QStringLiteral("cmdShow")), &QPushButton::clicked, this, [this] { cmdShow_Click(); });
    connect(m_form->get<QPushButton>(QStringLiteral("cmdOK")), &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(m_form->get<QPushButton>(QStringLiteral("cmdCancel")), &QPushButton::clicked, this,
            [this] { cmdCancel_Click(); });
    connect(m_print, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(exit, &QPushButton::clicked, this, [this] { close(); });
    for (const char* name : {"dtpFrom", "dtpTo"}) {
        const QString picker = QString::fromLatin1(name);
        connect(m_form->get<QLineEdit>(picker), &QLineEdit::editingFinished, this, [this, picker] { dateLeft(picker); });
    }
    for (QTreeWidget* list : {m_liabilities, m_assets}) {
        list->installEventFilter(this);
        connect(list, &QTreeWidget::itemDoubleClicked, this, [this, list] { OpenHeadLedger(list); });
        connect(list, &QTreeWidget::currentItemChanged, this, [this, list] { MatchOtherList(list); });
        connect(list, &QTreeWidget::itemClicked, this, [this, list] { MatchOtherList(list); });
    }

    guarded(session, kScreen, QStringLiteral("Load"), [&] { ApplyLanguage(session, *this); });
    m_form->setText(QStringLiteral("dtpFrom"), session.FinYearStart.isValid() ? session.FinYearStart.toString(kDate)
                                                                                : session.workingDay().toString(kDate));
    m_form->setText(QStringLiteral("dtpTo"), session.workingDay().toString(kDate));
    setST(kTrialBalanceSheet);
}

frmBalanceSheet::~frmBalanceSheet()
{
    for (QTreeWidget* list : {m_liabilities, m_assets})
        list->removeEventFilter(this);
}

void frmBalanceSheet::setST(int st)
{
    m_st = st == kTradingAccount ? kTradingAccount : kTrialBalanceSheet;
    setWindowTitle(m_st == kTradingAccount ? QStringLiteral("Trading A/c") : QStringLiteral("Trial Balance Sheet"));
    setHeadings();
}

void frmBalanceSheet::setHeadings()
{
    // The headings of the statement's sides; in English a heading without a
    // caption of its own keeps the screen's.
    const QString lang = m_session.Language;
    const bool trading = m_st == kTradingAccount;
    const auto caption = [&](const char* key, const char* english) {
        return LanguageCaptionIn(m_session, lang, QString::fromLatin1(key), QString::fromLatin1(english));
    };
    const LanguageText credit = trading ? caption("optSales", "Sales") : caption("optLiability", "Liabilities");
    const LanguageText debit = trading ? caption("optPurchase", "Purchase") : caption("optAssets", "Assets");
    const LanguageText amount = caption("lblAmount", "Amount");
    if (!m_session.isEnglish()) {
        const QString face = m_session.LenguageIni.GetValue(lang, QStringLiteral("FontName"));
        const double size = m_session.LenguageIni.GetValue(lang, QStringLiteral("FontSize")).toDouble();
        if (!face.isEmpty())
            for (QTreeWidget* list : {m_liabilities, m_assets})
                list->setFont(QFont(face, size > 0 ? qRound(size) : list->font().pointSize()));
    }
    // The headings once the fonts are set: an English one standing in takes
    // an English font.
    for (const auto& [list, side] : {std::pair{m_liabilities, credit}, std::pair{m_assets, debit}}) {
        list->setHeaderLabels({side.text, amount.text});
        SetHeading(m_session, *list->model(), 0, side);
        SetHeading(m_session, *list->model(), 1, amount);
    }
}

void frmBalanceSheet::dateLeft(const QString& picker)
{
    checkPickerLeft(m_session, *m_form, picker, m_checkingDate);
}

void frmBalanceSheet::cmdShow_Click()
{
    if (m_st != kTradingAccount) {
        cmdOK_Click();
        return;
    }
    guarded(m_session, kScreen, QStringLiteral("Show"), [&] {
        const ClosingStock stock = loadClosingStock(m_session);
        for (int i = 0; i < 4; ++i) {
            m_form->setText(QStringLiteral("txtClDet%1").arg(i + 1), stock.det[i]);
            m_form->setText(QStringLiteral("txtClAmt%1").arg(i + 1), stock.amt[i]);
        }
        m_form->widget(QStringLiteral("Frame1"))->setVisible(true);
        m_form->widget(QStringLiteral("txtClDet1"))->setFocus();
    });
}

void frmBalanceSheet::cmdOK_Click()
{
    m_checkingDate = true;
    guarded(m_session, kScreen, QStringLiteral("View"), [&] {
        QDate from;
        QDate to;
        if (!readStatementPeriod(m_session, *m_form, windowTitle(), from, to))
            return;
        ClosingStock stock;
        std::array<double, 4> amounts{0, 0, 0, 0};
        if (m_st == kTradingAccount) {
            for (int i = 0; i < 4; ++i) {
                stock.det[i] = m_form->text(QStringLiteral("txtClDet%1").arg(i + 1));
                stock.amt[i] = m_form->text(QStringLiteral("txtClAmt%1").arg(i + 1));
            }
            QString refusal;
            const auto read = closingStockAmounts(stock, &refusal);
            if (!read) {
                Notice(m_session, windowTitle(), refusal);
                return;
            }
            amounts = *read;
        }
        m_lists = buildStatementLists(m_session, m_st, from, to, stock, amounts);
        if (m_st == kTradingAccount)
            saveClosingStock(m_session, stock);
        m_form->widget(QStringLiteral("Frame1"))->setVisible(false);
        showLists();
        m_print->setEnabled(true);
    });
    m_checkingDate = false;
}

void frmBalanceSheet::cmdCancel_Click()
{
    m_form->widget(QStringLiteral("Frame1"))->setVisible(false);
}

void frmBalanceSheet::showLists()
{
    m_matching = true;
    fillList(m_liabilities, m_lists.liabilities);
    fillList(m_assets, m_lists.assets);
    m_matching = false;
}

void frmBalanceSheet::cmdPrint_Click()
{
    guarded(m_session, kScreen, QStringLiteral("Print"), [&] {
        if (m_lists.liabilities.isEmpty())
            return;
        m_session.dlg().previewReport(renderStatementListsPrint(m_session, m_lists));
    });
}

void frmBalanceSheet::OpenHeadLedger(QTreeWidget* list)
{
    guarded(m_session, kScreen, QStringLiteral("OpenHeadLedger"), [&] {
        QTreeWidgetItem* item = list->currentItem();
        if (!item)
            return;
        const auto& rows = list == m_assets ? m_lists.assets : m_lists.liabilities;
        openHeadLedger(m_session, this, statementRowHead(rows, list->indexOfTopLevelItem(item)), windowTitle());
    });
}

void frmBalanceSheet::MatchOtherList(QTreeWidget* list)
{
    if (m_matching)
        return;
    QTreeWidget* other = list == m_assets ? m_liabilities : m_assets;
    QTreeWidgetItem* item = list->currentItem();
    if (!item)
        return;
    QTreeWidgetItem* match = other->topLevelItem(list->indexOfTopLevelItem(item));
    if (!match)
        return;
    m_matching = true;
    other->setCurrentItem(match);
    other->scrollToItem(match);
    m_matching = false;
}

bool frmBalanceSheet::eventFilter(QObject* watched, QEvent* event)
{
    auto* list = qobject_cast<QTreeWidget*>(watched);
    if (list && (list == m_assets || list == m_liabilities)) {
        if (event->type() == QEvent::FocusIn) {
            MatchOtherList(list);
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                OpenHeadLedger(list);
                return true;
            }
            // Left from the debit side and Right from the credit side cross
            // to the same line of the other list.
            if ((key == Qt::Key_Left && list == m_assets) || (key == Qt::Key_Right && list == m_liabilities)) {
                QTreeWidget* other = list == m_assets ? m_liabilities : m_assets;
                MatchOtherList(list);
                other->setFocus();
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

QWidget* openfrmBalanceSheet(Session& session, QWidget* parent)
{
    return new frmBalanceSheet(session, parent);
}

} // namespace kovira
