#pragma once
// The spinner: a vertical scroll bar that rests at 16384 and serves only as two arrow buttons.
// Its change event tells the step and puts the bar back to rest; putting it back raises the
// change event once more, which then finds 16384 and makes no step.
//
// A click on it takes no focus, so the box being typed in keeps it: before an arrow, the mouse
// wheel or a key steps, the entry being edited in the window is left first (its check stores or
// refuses it), and a refused entry keeps the spinner from stepping (EntrySwitch.h). A spinner
// whose number's box takes no typing is that number's only control: it takes the focus (Tab
// reaches it right after the box; SpinnerOfShownNumber) and the Up and Down keys step it as its
// arrows do. AF method B's takes it by a click, so that the frequency being typed is left before
// another list shows.
#include <QScrollBar>
#include <functional>

class QHBoxLayout;

class Spinner : public QScrollBar {
    Q_OBJECT
public:
    static constexpr int Rest = 16384;
    explicit Spinner(QWidget* parent = nullptr);

    // The change event: +1 for the upper arrow (next item), -1 for the lower arrow (previous
    // item), 0 at rest. Runs after the bar is back at rest.
    std::function<void(int step)> Change;

    // The step a value means: below rest +1, above rest -1, at rest 0.
    static int StepOf(int value) { return value < Rest ? 1 : (value > Rest ? -1 : 0); }

    // Just the two arrow buttons, one above the other, each as large as the style draws a
    // scroll bar's arrow; the bar keeps this size in any layout.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

private:
    void changed(int value);
};

// A row of the box that shows a number and, right beside it, the spinner that steps it
// (SpinnerOfShownNumber for a box that takes no typing).
QHBoxLayout* BesideSpinner(QWidget* box, Spinner* spinner);

// Where `box` shows the number and takes no typing (a read-only text box), the keyboard reaches
// the number through `spinner`: it takes the focus by Tab (next after the box) and by a click,
// and Up and Down step it. A box that takes typing leaves the spinner as it is.
void SpinnerOfShownNumber(QWidget* box, Spinner* spinner);
