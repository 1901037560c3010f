#pragma once
// The main window's client area: light grey, with the background picture
// centred behind the child windows.

#include <QMdiArea>
#include <QPixmap>

namespace gu {

class BackgroundArea : public QMdiArea {
    Q_OBJECT

public:
    explicit BackgroundArea(QWidget* parent = nullptr);

    void setPicture(const QPixmap& picture);
    const QPixmap& picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap picture_;
};

}  // namespace gu
