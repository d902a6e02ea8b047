#include <iostream>
int main() { std::cout << "kidsgame\n"; }
