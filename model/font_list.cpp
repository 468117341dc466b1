/*
 * Holds the single font list, empty until something fills it.
 */
#include "model/font_list.h"

FontList fontList;
