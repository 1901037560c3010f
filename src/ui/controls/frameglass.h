#pragma once
// A pane over a window, beneath the frame it brings in front (the print
// panel, the Setup frame): what lies behind the frame shows through it,
// dimmed, and takes no mouse, so nothing behind can be changed or pressed
// while the frame is up. The keyboard keeps to the frame by the window's own
// rules (Tab, Alt letters).

#include <QPointer>
#include <QWidget>

namespace gu {

class FrameGlass : public QWidget {
    Q_OBJECT

public:
    explicit FrameGlass(QWidget* window);

    // Covers the whole window beneath `frame` until the frame hides.
    void cover(QWidget* frame);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    QPointer<QWidget> frame_;
};

}  // namespace gu
