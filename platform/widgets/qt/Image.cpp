#include "platform/widgets/Image.h"

#include "platform/widgets/common/Guard.h"
#include "platform/widgets/common/PictureSize.h"
#include "platform/widgets/qt/Guarded.h"
#include "platform/widgets/qt/QtCanvas.h"
#include "platform/widgets/qt/QtControl.h"

#include <QPainter>
#include <QWidget>

namespace {

// The picture, read when first painted: a window made at start-up and shown
// later (the About window) reads it only then.
class TQtImage : public TGuarded<QWidget> {
public:
    TQtImage(const TImage& Image, QWidget* Parent) : TGuarded(Parent), FImage(Image)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter Painter(this);
        TQtCanvas Canvas(Painter);
        Canvas.Picture({0, 0}, FImage.Picture(), PictureSize(FImage.Picture()));
    }

private:
    const TImage& FImage;
};

} // namespace

TImage::TImage(TForm& Owner, const std::string& Resource)
    : TControl(Owner)
    , FPicture(Resource)
{
    auto* Picture = new TQtImage(*this, QtClient(Owner));
    const TSize Size = PictureSize(Resource); // the picture decides the size
    Picture->resize(Size.Width, Size.Height);
    Adopt(Picture);
}
