#pragma once

#include <QTemporaryDir>

// The machine every test sees, the same on every machine: only the fonts the project
// installs, one locale and time zone, Qt's own scaling and style, and a private home,
// temporary and runtime folder, with no desktop session, display or session bus of the
// user's. Programs the tests start inherit it. Made in main, before Qt reads any of it;
// the folders go with it.
class TTestEnvironment
{
public:
    TTestEnvironment();

    TTestEnvironment(const TTestEnvironment&) = delete;
    TTestEnvironment& operator=(const TTestEnvironment&) = delete;

private:
    QTemporaryDir FHome;
};
