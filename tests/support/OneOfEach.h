#pragma once
// A society with one row of each kind the screens' lists read: a member, an
// account of each kind, a loan, a deposit scheme, an agent, a dividend year...
// on top of what its first start leaves.

namespace kovira {
class Session;
}

namespace kovira::test {

void addOneOfEach(Session& session);

} // namespace kovira::test
