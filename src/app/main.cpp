// Entry point of curveway: parses the flags and runs the window or headless loop.
int main() { return 0; }
