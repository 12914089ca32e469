#include "loans/QtLoanProductBoxes.h"

#include "core/ErrorDisplay.h"
#include "core/Session.h"
#include "forms/QtFormBuilder.h"
#include "forms/QtFormControls.h"
#include "ledger/LoanProducts.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QSignalBlocker>

namespace kovira {

const QString kLoanProductBox = QStringLiteral("cboLoanType");
const QString kLoanProductCodeBox = QStringLiteral("cboCode");

namespace {

// Runs `read` each time the list is entered or opened (a click on it, F4,
// Alt+Down or Alt+Up), so that a loan type made or renamed since the screen
// opened (here or at another desk) is offered.
class ReadAgainOnEntry : public QObject {
public:
    ReadAgainOnEntry(QComboBox* box, std::function<void()> read) : QObject(box), m_read(std::move(read))
    {
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        bool opens = event->type() == QEvent::MouseButtonPress;
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<const QKeyEvent*>(event);
            opens = key->key() == Qt::Key_F4
                    || ((key->modifiers() & Qt::AltModifier) && (key->key() == Qt::Key_Down || key->key() == Qt::Key_Up));
        }
        if (opens || EntersList(event))
            m_read();
        return false;
    }

private:
    std::function<void()> m_read;
};

} // namespace

void fillLoanProductBoxes(Session& session, QtForm& form, const QString& screenName, const QString& procedure,
                          const std::function<bool(const LoanProduct&)>& admit, std::function<void()> chosen,
                          MasterList list)
{
    auto* products = form.get<QComboBox>(kLoanProductBox);
    auto* codes = form.get<QComboBox>(kLoanProductCodeBox);
    SayWhereListIsFilled(products, list);
    const auto read = [&session, products, codes, screenName, procedure, admit] {
        guarded(session, screenName, procedure, [&] {
            QStringList names;
            QStringList numbers;
            for (const LoanProduct& p : LoanProductList(session.db())) {
                if (!admit(p))
                    continue;
                names << p.name;
                numbers << QString::number(p.code);
            }
            RefillList(products, names);
            RefillList(codes, numbers);
            const QSignalBlocker block(codes);
            codes->setCurrentIndex(products->currentIndex());
        });
    };
    read();
    // As the screen opens the first product shows, with its code.
    if (products->currentIndex() < 0 && products->count() > 0 && !products->isEditable()) {
        const QSignalBlocker block(products);
        products->setCurrentIndex(0);
        codes->setCurrentIndex(0);
    }
    new ReadAgainOnEntry(products, read);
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
    const auto read = [&session, box, screenName, procedure] {
        guarded(session, screenName, procedure, [&] {
            QStringList names{QString()};
            for (const LoanProduct& p : LoanProductList(session.db()))
                names << p.name;
            RefillList(box, names);
        });
    };
    read();
    if (box->currentIndex() < 0 && !box->isEditable())
        box->setCurrentIndex(0);
    new ReadAgainOnEntry(box, read);
}

} // namespace kovira
