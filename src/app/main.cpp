#include "controls/Fonts.h"
#include "controls/QtMessagePresenter.h"
#include "core/MessageDialogs.h"
#include "mainwindow/QOVAUnit.h"
#include "mainwindow/SingleInstance.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication App(argc, argv);
    QApplication::setApplicationName(QStringLiteral("QOVA-tool"));
    QApplication::setApplicationVersion(QStringLiteral(QOVA_VERSION));
    // Lets the desktop match the window to the menu entry and its icon.
    QApplication::setDesktopFileName(QStringLiteral(QOVA_APP_ID));

    // Before any window: a second start only asks the first to come to the front.
    TSingleInstance Instance(QStringLiteral("QOVAtool"));
    if (Instance.OtherInstanceRuns())
        return 0;

    InstallFontSubstitutes();
    TQtMessagePresenter Presenter;
    SetMessagePresenter(&Presenter);

    TQOVAForm Form;
    Instance.SetOnActivate([&Form] { Form.BringToFront(); });
    Form.FormShow();
    return App.exec();
}
