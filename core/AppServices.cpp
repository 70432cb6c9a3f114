/*
 * Keeps one shared AppServices object, built on the first App() call.
 */
#include "core/AppServices.h"

AppServices& App() {
    static AppServices services;
    return services;
}
