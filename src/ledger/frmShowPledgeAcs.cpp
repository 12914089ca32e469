#include "ledger/frmShowPledgeAcs.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kovira {

namespace {

constexpr int px(int twips) { return twips / 15; }
constexpr int kHeadingRows = 3;

QTableWidgetItem* cell(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled);
    return item;
}

QTableWidgetItem* headingCell(const QString& text)
{
    QTableWidgetItem* item = cell(text);
    QFont f(QStringLiteral("Arial"), 10);
    f.setBold(true);
    item->setFont(f);
    item->setForeground(QColor(0, 0, 255));
    item->setTextAlignment(Qt::AlignCenter);
    return item;
}

} // namespace

frmShowPledgeAcs::frmShowPledgeAcs(const PledgeWarningRequest& request, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmShowPledgeAcs"));
    setWindowTitle(QStringLiteral("Show Pledge Acs"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto* label1 = new QLabel(QStringLiteral("YOU SHOULD AVOIDE TO CLOSE THIS  A/C BECAUSE THIS PARTICULAR A/C  IS "
                                             "PEDGED WITH SOME LOAN ACCOUNTS WHICH ARE LISTED UNDER."),
                              this);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->setWordWrap(true);
    label1->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));

    static const QList<QPair<QString, int>> columns{
        {QStringLiteral("Loan No"), 1050},   {QStringLiteral("Name"), 3495},       {QStringLiteral("Op.Date"), 1545},
        {QStringLiteral("Loan Amt."), 1245}, {QStringLiteral("Inst. Amt."), 1245}, {QStringLiteral("Due"), 750},
        {QStringLiteral("Balance"), 1245},
    };
    m_grid = new QTableWidget(this);
    m_grid->setObjectName(QStringLiteral("VSFlexGrid1"));
    m_grid->setColumnCount(int(columns.size()));
    m_grid->horizontalHeader()->hide();
    m_grid->verticalHeader()->hide();
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    if (request.gujarati)
        m_grid->setFont(QFont(QStringLiteral("Own"), 12));
    // The three heading rows, then the loans, then two empty rows.
    m_grid->setRowCount(kHeadingRows + int(request.loans.size()) + 2);
    const int width = int(columns.size());
    m_grid->setSpan(0, 0, 1, width);
    m_grid->setItem(0, 0, headingCell(request.heading));
    m_grid->setSpan(1, 0, 1, width);
    m_grid->setItem(1, 0, headingCell(request.accountLine));
    int totalWidth = 0;
    for (int c = 0; c < width; ++c) {
        m_grid->setColumnWidth(c, px(columns[c].second));
        totalWidth += px(columns[c].second);
        m_grid->setItem(2, c, headingCell(columns[c].first));
    }
    for (int r = 0; r < kHeadingRows; ++r)
        m_grid->setRowHeight(r, px(525));
    int row = kHeadingRows;
    for (const PledgeLoanLine& loan : request.loans) {
        const QStringList values{loan.lno, loan.name, loan.opDate, loan.loanAmt, loan.instAmt, loan.due, loan.balance};
        for (int c = 0; c < width; ++c)
            m_grid->setItem(row, c, cell(values[c]));
        ++row;
    }
    m_grid->setMinimumWidth(totalWidth + 24);

    auto* label2 = new QLabel(QStringLiteral("Are You Sure to go Ahead ?"), this);
    label2->setObjectName(QStringLiteral("Label2"));
    label2->setStyleSheet(QStringLiteral("color: rgb(0, 0, 255);"));

    auto* cmdYes = new QPushButton(QStringLiteral("Yes"), this);
    cmdYes->setObjectName(QStringLiteral("cmdYes"));
    auto* cmdNo = new QPushButton(QStringLiteral("No"), this);
    cmdNo->setObjectName(QStringLiteral("cmdNo"));
    auto* cmdExit = new QPushButton(QStringLiteral("Exit"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    connect(cmdYes, &QPushButton::clicked, this, [this] {
        m_answer = Answer::Yes;
        accept();
    });
    connect(cmdNo, &QPushButton::clicked, this, [this] {
        m_answer = Answer::No;
        accept();
    });
    connect(cmdExit, &QPushButton::clicked, this, [this] {
        m_answer = Answer::Cancel;
        reject();
    });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(label2, 1);
    buttons->addWidget(cmdYes);
    buttons->addWidget(cmdNo);
    buttons->addWidget(cmdExit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label1);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
    // The safe answer has the focus: Enter stops rather than goes ahead.
    cmdNo->setDefault(true);
    cmdNo->setFocus();
}

bool frmShowPledgeAcs::ShowPledgeAccount()
{
    m_answer = Answer::Cancel;
    exec();
    return m_answer != Answer::Yes;
}

} // namespace kovira
