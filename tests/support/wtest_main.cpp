// Entry point of the widget test programs: GoogleTest with a QApplication on the
// offscreen platform.
#include "TestSupport.h"

#include <QApplication>
#include <cstdlib>
#include <gmock/gmock.h>

int main(int argc, char** argv)
{
    testing::InitGoogleMock(&argc, argv);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    tltest::setUpTestEnvironment();
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
