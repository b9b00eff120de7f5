#pragma once
// File modes do not bind the superuser, and CI runs as root. A test of refused access starts
// with `if (tltest::ranUnprivileged()) return;`: as root it runs itself again in a child
// process as the user "nobody" (through setpriv), takes over the child's result and answers
// true; as any other user it answers false and the test goes on.
namespace tltest {

bool ranUnprivileged();

}  // namespace tltest
