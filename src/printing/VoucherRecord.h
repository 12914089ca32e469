#pragma once
// The one-row record a closing or payment voucher is printed from. Each
// voucher declares its fields in a fixed order (the names its report design
// binds to); the row starts with every field empty, a number field that
// nobody set counting as 0 wherever it enters a sum but printing as nothing.

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

namespace kovira {

enum class VoucherFieldType { Text, Number, Date };

struct VoucherField {
    QString name;
    VoucherFieldType type = VoucherFieldType::Text;
    QVariant value;  // null while empty
};

class VoucherRecord {
public:
    void addText(const QString& name) { add(name, VoucherFieldType::Text); }
    void addNumber(const QString& name) { add(name, VoucherFieldType::Number); }
    void addDate(const QString& name) { add(name, VoucherFieldType::Date); }

    // Names match without regard to case, as the designs bind them, and are
    // found by name without a walk through the fields. Setting
    // an undeclared field throws KoviraError. A number or a date set into a
    // text field is stored as its text (an amount rounded to paise, a date
    // "dd/MM/yyyy").
    void setText(const QString& name, const QString& text);
    void setNumber(const QString& name, double value);
    void setDate(const QString& name, const QDate& date);

    bool has(const QString& name) const { return indexOf(name) >= 0; }
    bool isEmpty(const QString& name) const;
    QVariant value(const QString& name) const;
    QString text(const QString& name) const;
    // A number field's value, or the number at the start of a text field;
    // an empty field gives 0.
    double number(const QString& name) const;

    const QList<VoucherField>& fields() const { return m_fields; }

private:
    void add(const QString& name, VoucherFieldType type);
    int indexOf(const QString& name) const;
    VoucherField& field(const QString& name);

    QList<VoucherField> m_fields;
    QHash<QString, int> m_index;  // case-folded name -> position in m_fields
};

// The number at the start of a text, as the vouchers read amounts and cheque
// numbers: leading spaces skipped, an optional sign, digits and one point
// ("000123" gives 123, "12.5 %" gives 12.5); a text that does not begin with
// a number gives 0.
double leadingNumber(const QString& text);

// An amount as a voucher's text field holds it: rounded to paise, in its
// plain number text ("5000", "175.5"), never cut to a width.
QString amountText(double amount);

// A stored value in its text form; NULL gives the empty text, a date
// "dd/MM/yyyy", a number its plain text.
QString valueText(const QVariant& value);

// A date as the vouchers print it, "dd/MM/yyyy"; an invalid date gives "".
QString dateText(const QDate& date);

} // namespace kovira
