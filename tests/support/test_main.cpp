// Entry point of the plain test programs: GoogleTest with a QCoreApplication, so that
// tests may use Qt's event loop.
#include "TestSupport.h"

#include <QCoreApplication>
#include <gmock/gmock.h>

int main(int argc, char** argv)
{
    testing::InitGoogleMock(&argc, argv);
    tltest::setUpTestEnvironment();
    QCoreApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
