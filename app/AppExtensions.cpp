/*
 * Holds the one set of hooks, built on the first call.
 */
#include "app/AppExtensions.h"

AppExtensions& AppExtensions::Get() {
    static AppExtensions extensions;
    return extensions;
}
