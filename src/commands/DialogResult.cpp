/*
 * Starts as Cancel, so a dialog that was never answered reads as cancelled.
 */
#include "DialogResult.h"

std::uint8_t DialogResult = DialogResults::Cancel;
QString DialogText;
