/*
 * Prints the program's accessibility tree to standard output at several moments (the loaded result
 * file, then the open Language menu, then the Info box) and saves screenshots to /tmp, for a
 * person to inspect. It makes no checks of its own; only the helpers' waits can fail it.
 */
#include "e2e/E2ETest.h"
#include <QElapsedTimer>
#include <iostream>
TEST_F(ScreenReaderTest, Dump)
{
    TAppSandbox Sandbox;
    Sandbox.WriteConfig("<doc><Common><Language>en</Language><MainTabNr>5</MainTabNr><CurrentPhase>1</CurrentPhase><Graph>1,1,0,0,0,0,0,0,0,0</Graph></Common>"
      "<Phase1><PhaseName>Baseline</PhaseName><Checked>-1</Checked></Phase1><Phase2><PhaseName>Progress</PhaseName><Checked>-1</Checked></Phase2>"
      "<Answers><A01020><Remark>r</Remark><Score1 Score=\"2\">act</Score1><Score2 Score=\"3\"/></A01020></Answers></doc>");
    auto Run = Start(Sandbox);
    Run->Idle(700);
    std::cout << Tree().Describe().toStdString();
    Session->SaveScreenshot(QStringLiteral("/tmp/dump-graph2.png"));
    Click("menu item", "Language");
    Run->Idle(500);
    std::cout << Tree().Describe().toStdString();
    Session->PressKeys({"Escape"});
    Click("menu item", "Info");
    Run->Idle(700);
    std::cout << Tree().Describe().toStdString();
    // Lists each top-level window's title and Dialog flag, showing how the window manager sees the
    // open Info box.
    for (auto W : Run->Windows()) std::cout << W.Title.toStdString() << " " << W.Dialog << "\n";
    Session->SaveScreenshot(QStringLiteral("/tmp/dump-info.png"));
    Session->PressKeys({"Escape"});
    Run->Idle(500);
    Close();
}
