#pragma once
// Qt's own texts (the file dialog's buttons, the context menus it makes) in Chinese, as the
// program's own are.
class QCoreApplication;

void installQtTranslations(QCoreApplication& application);
