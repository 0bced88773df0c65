// wintool: what the Windows game's tests do to it from another Windows program, under Wine.
//   wintool hold FILE SECONDS   holds FILE open as an editor or a virus scanner may, sharing
//                               neither writes nor a rename over it, for SECONDS
//   wintool close               asks the game's window to close, as its close button does
//   wintool shot FILE.bmp       writes what the game's window shows, as a 24-bit BMP
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>
#include <windows.h>

namespace {

HWND gameWindow() {
    return FindWindowW(nullptr, L"Six Squares");
}

int hold(const char* file, const char* seconds) {
    const HANDLE h = CreateFileA(file, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        std::fprintf(stderr, "wintool: cannot open %s (%lu)\n", file, GetLastError());
        return 1;
    }
    std::printf("holding\n");
    std::fflush(stdout);
    Sleep(static_cast<DWORD>(std::atof(seconds) * 1000));
    CloseHandle(h);
    return 0;
}

int close() {
    const HWND w = gameWindow();
    if (!w) {
        std::fprintf(stderr, "wintool: no game window\n");
        return 1;
    }
    PostMessageW(w, WM_CLOSE, 0, 0);
    return 0;
}

int shot(const char* file) {
    const HWND w = gameWindow();
    RECT r{};
    if (!w || !GetClientRect(w, &r)) {
        std::fprintf(stderr, "wintool: no game window\n");
        return 1;
    }
    const int width = r.right, height = r.bottom;
    const HDC screen = GetDC(w);
    const HDC mem = CreateCompatibleDC(screen);
    const HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    SelectObject(mem, bitmap);
    BitBlt(mem, 0, 0, width, height, screen, 0, 0, SRCCOPY);
    BITMAPINFOHEADER info{};
    info.biSize = sizeof info;
    info.biWidth = width;
    info.biHeight = height;
    info.biPlanes = 1;
    info.biBitCount = 24;
    info.biCompression = BI_RGB;
    const int stride = (width * 3 + 3) & ~3;
    std::vector<char> pixels(static_cast<size_t>(stride) * static_cast<size_t>(height));
    GetDIBits(mem, bitmap, 0, static_cast<UINT>(height), pixels.data(),
              reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS);
    BITMAPFILEHEADER head{};
    head.bfType = 0x4d42;
    head.bfOffBits = sizeof head + sizeof info;
    head.bfSize = static_cast<DWORD>(head.bfOffBits + pixels.size());
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(&head), sizeof head);
    out.write(reinterpret_cast<const char*>(&info), sizeof info);
    out.write(pixels.data(), static_cast<std::streamsize>(pixels.size()));
    DeleteObject(bitmap);
    DeleteDC(mem);
    ReleaseDC(w, screen);
    std::printf("%d %d\n", width, height);
    return out ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "hold" && argc == 4)
        return hold(argv[2], argv[3]);
    if (command == "close" && argc == 2)
        return close();
    if (command == "shot" && argc == 3)
        return shot(argv[2]);
    std::fprintf(stderr, "usage: wintool hold FILE SECONDS | close | shot FILE.bmp\n");
    return 2;
}
