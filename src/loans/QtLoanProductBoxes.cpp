#include "loans/QtLoanProductBoxes.h"

#include "core/ErrorDisplay.h"
#include "core/Session.h"
#include "forms/QtFormBuilder.h"
#include "forms/QtFormControls.h"
#include "ledger/LoanProducts.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace kovira {

const QString kLoanProductBox = QStringLiteral("cboLoanType");
const QString kLoanProductCodeBox = QStringLiteral("cboCode");

void fillLoanProductBoxes(Session& session, QtForm& form, const QString& screenName, const QString& procedure,
                          const std::function<bool(const LoanProduct&)>& admit, std::function<void()> chosen)
{
    auto* products = form.get<QComboBox>(kLoanProductBox);
    auto* codes = form.get<QComboBox>(kLoanProductCodeBox);
    SayWhereListIsFilled(products, MasterList::LoanTypes);
    guarded(session, screenName, procedure, [&] {
        for (const LoanProduct& p : LoanProductList(session.db())) {
            if (!admit(p))
                continue;
            products->addItem(p.name);
            codes->addItem(QString::number(p.code));
        }
    });
    QObject::connect(products, &QComboBox::currentIndexChanged, products,
                     [codes, chosen = std::move(chosen)](int index) {
                         codes->setCurrentIndex(index);
                         chosen();
                     });
}

void chooseFirstLoanProduct(QtForm& form)
{
    auto* products = form.get<QComboBox>(kLoanProductBox);
    {
        const QSignalBlocker block(products);
        products->setCurrentIndex(products->count() > 0 ? 0 : -1);
    }
    form.get<QComboBox>(kLoanProductCodeBox)->setCurrentIndex(products->currentIndex());
}

void fillLoanTypeBox(Session& session, QComboBox* box, const QString& screenName, const QString& procedure)
{
    SayWhereListIsFilled(box, MasterList::LoanTypes);
    guarded(session, screenName, procedure, [&] {
        box->addItem(QString());
        for (const LoanProduct& p : LoanProductList(session.db()))
            box->addItem(p.name);
    });
}

} // namespace kovira
