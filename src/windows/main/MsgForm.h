#pragma once
// The installation-error window: shown instead of everything else when the edition file names
// no known edition. One label, no buttons, no logo; the operator closes it like any window.
#include <QDialog>

class QLabel;

class MsgForm : public QDialog {
    Q_OBJECT
public:
    explicit MsgForm(QWidget* owner = nullptr);
    QLabel* MessageText;

private:
    void Form_Load();
};
