#include "app/main_form.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    qlv::TMainForm form;
    form.show();
    app.exec();
    return 0;
}
