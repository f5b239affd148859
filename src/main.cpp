/*
 * Hands the command line to runKavendro and returns its exit code.
 */
#include "app/application.h"

int main(int argc, char** argv)
{
    return kavendro::runKavendro(argc, argv);
}
