// Linked into the demo only when it is built with the sanitizers (VELKARO_SANITIZE), for
// one thing of another library that LeakSanitizer cannot see by itself. The demo's own
// memory has no exception: everything it builds has an owner that frees it.
//
// Mesa's GL driver. The DRI driver (swrast_dri.so of Debian 12's Mesa 22.3) keeps a few
// blocks (three, 240 bytes) in its own data for as long as it is loaded, and the demo's
// teardown (eglTerminate headless, glfwTerminate in a window) unloads it before the process
// ends. The leak check runs at exit, when the data that held them is gone, and would report
// them. The GL tests never see this: their context, and with it the driver, stays until
// their process ends. So here a DRI driver is never unloaded: dlclose leaves it in place,
// as the process's end does.

#define _GNU_SOURCE
#include <dlfcn.h>
#include <link.h>
#include <string.h>

int dlclose(void* handle) {
    static int (*next)(void*) = NULL;
    if (next == NULL) next = (int (*)(void*))dlsym(RTLD_NEXT, "dlclose");
    struct link_map* module = NULL;
    if (dlinfo(handle, RTLD_DI_LINKMAP, &module) == 0 && strstr(module->l_name, "_dri.so"))
        return 0;
    return next(handle);
}
