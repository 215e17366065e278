// The yardstick of bench/cli.sh: a C++ program that does nothing.
int main() { return 0; }
