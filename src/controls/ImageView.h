#pragma once

#include <QImage>
#include <QWidget>

// A widget that shows a bitmap, unscaled, from its top-left corner. The program draws on
// Picture() and then calls update().
class TImageView : public QWidget
{
    Q_OBJECT

public:
    explicit TImageView(QWidget* AParent = nullptr);

    QImage& Picture() { return FPicture; }
    const QImage& Picture() const { return FPicture; }
    void SetPicture(const QImage& AImage);

protected:
    void paintEvent(QPaintEvent* AEvent) override;

private:
    QImage FPicture;
};
