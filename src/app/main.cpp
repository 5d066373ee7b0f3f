#include "controls/Fonts.h"
#include "core/MessageDialogs.h"
#include "mainwindow/QOVAUnit.h"
#include "controls/QtMessagePresenter.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication App(argc, argv);
    QApplication::setApplicationName(QStringLiteral("QOVA-tool"));
    QApplication::setApplicationVersion(QStringLiteral(QOVA_VERSION));
    InstallFontSubstitutes();

    TQtMessagePresenter Presenter;
    SetMessagePresenter(&Presenter);

    TQOVAForm Form;
    if (Form.IsSecondInstance())
        return 0;
    Form.FormShow();
    return App.exec();
}
