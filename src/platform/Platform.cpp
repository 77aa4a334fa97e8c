/*
 * Gives the one Platform, built with no services on first use.
 */
#include "platform/Platform.h"

Platform& ThePlatform() {
    static Platform platform;
    return platform;
}
