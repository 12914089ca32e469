#pragma once
// The screens the program has, by name: each name with the function that
// builds a new instance. The menu dispatch opens screens through it, so an
// item whose screen is not registered stays disabled. The subsystems add
// their screens in registerProgramScreens (QtProgramScreens.cpp).

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace kovira {

class Session;

// Builds a new instance of a screen; `parent` may be null.
using ScreenFactory = std::function<QWidget*(Session& session, QWidget* parent)>;

class ScreenRegistry {
public:
    void add(const QString& name, ScreenFactory factory);
    bool contains(const QString& name) const { return m_factories.contains(name); }
    QStringList names() const { return m_factories.keys(); }
    // A new instance named `name` (its object name), or nullptr when the
    // screen is not registered.
    QWidget* create(const QString& name, Session& session, QWidget* parent = nullptr) const;

private:
    QHash<QString, ScreenFactory> m_factories;
};

// Every screen of the program that the menus, buttons and shortcuts open.
void registerProgramScreens(ScreenRegistry& registry);

// Lets the screens open the registered screens by name
// (openNamedScreen, forms/QtScreenHost.h), one instance each.
void installNamedScreens(Session& session, const ScreenRegistry& registry);

class VoucherScreens;
// The entry screens that open a ledger row from a ledger or day book, by
// the row's writer code (forms/QtVoucherDrillDown.h).
void registerVoucherScreens(VoucherScreens& screens);

} // namespace kovira
