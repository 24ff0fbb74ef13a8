// oldgrade.cpp: a C++ program in the dialect of the DOS compilers' day:
// <iostream.h> and <iomanip.h> without std::, void main, conio in C++. Build it
// with winlib-cc (winlib-cc oldgrade.cpp -o oldgrade); a plain C++ compiler of
// today refuses `void main`.
#include <iostream.h>
#include <iomanip.h>
#include <conio.h>

void main()
{
    int marks[3];
    int total = 0;
    clrscr();
    gotoxy(10, 2);
    cout << "Three marks, out of 100:";
    for (int i = 0; i < 3; i++) {
        gotoxy(12, 4 + i);
        cout << "Mark " << i + 1 << ": ";
        cin >> marks[i];
        total += marks[i];
    }
    gotoxy(10, 8);
    cout << "Total" << setw(8) << total << endl;
    gotoxy(10, 9);
    cout << "Average" << setw(6) << total / 3 << endl;
    gotoxy(10, 11);
    cout << (total / 3 >= 50 ? "Passed." : "Try again.");
    getch();
}
