/*
 * Gives a new control its owner's font and stores its handle.
 */
#include "platform/widgets/Control.h"

#include "platform/widgets/Form.h"

TControl::TControl(TForm& Owner)
    : FOwner(Owner)
    , FFont(Owner.Font())
{
}

void TControl::Adopt(void* Handle)
{
    FHandle = Handle;
}
