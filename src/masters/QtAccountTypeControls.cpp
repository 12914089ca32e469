#include "masters/QtAccountTypeControls.h"

#include "forms/QtFormControls.h"

#include <QRadioButton>

namespace kovira {

namespace {

struct TypeOption {
    const char* name;
    const char* caption;
    const char* code;
    const char* clickText;
};

const TypeOption kOptions[] = {
    {"optAssets", "Assets", "ASSETS", "Assets"},   {"optLiability", "Liability", "LIABILITY", "Liability"},
    {"optIncome", "Income", "INCOME", "Income"},   {"optExpance", "Expense", "EXPENSE", "EXPENSE"},
    {"optCash", "Cash", "CASH", "Cash"},           {"optBank", "Bank", "BANK", "Bank"},
    {"optSales", "Sales", "SALES", "Sales"},       {"optPurchase", "Purchase", "PURCHASE", "Purchase"},
};

} // namespace

QList<ControlSpec> accountTypeOptions(const QString& frame)
{
    QList<ControlSpec> specs;
    for (const TypeOption& o : kOptions)
        specs.append({.name = QString::fromLatin1(o.name), .kind = FieldKind::Option,
                      .caption = QString::fromLatin1(o.caption), .column = QStringLiteral("AType"), .in = frame,
                      .code = QString::fromLatin1(o.code)});
    return specs;
}

void connectAccountTypeOptions(QWidget* screen)
{
    for (const TypeOption& o : kOptions) {
        auto* b = screen->findChild<QRadioButton*>(QString::fromLatin1(o.name));
        if (!b)
            continue;
        const QString text = QString::fromLatin1(o.clickText);
        QObject::connect(b, &QRadioButton::clicked, screen, [screen, text] { ShowAccountType(screen, text); });
    }
}

} // namespace kovira
